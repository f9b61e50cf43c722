// Lirn's window in the page: the entry, the keypad, the check with its message box and
// marks, and the About boxes. A classic script: Chromium refuses modules from file://.
(() => {
  'use strict';

  const form1 = document.getElementById('Form1');
  const entry = document.getElementById('Edit1');
  const marksText = document.querySelector('#Edit1Marks > .marks-text');
  const places = document.getElementById('Edit1Places');
  const box = document.getElementById('Feilmelding');
  const boxText = box.querySelector('[data-name="Text"]');
  const boxOk = box.querySelector('[data-name="OK"]');
  const aboutTemplate = document.getElementById('Form2');
  const om = document.getElementById('Button20');

  // Compiled as the script runs (WASM_ASYNC_COMPILATION=0): no fetch, and ready at once.
  let checker = null;
  try {
    checker = LirnChecker();
  } catch (error) {
    console.error('Lirn: the checker did not load:', error);
  }

  // {rule, message, marks, places, hint, example}: rule null for the verdict, marks
  // [[first, last], …] in characters of the text from 1, both included, as lirn-check
  // --format=json counts them (a surrogate pair is one), places the same in words:
  // "Tegn 3–4 og 8–9.", and the hint and the rule's example {failing, passing}, null
  // for the verdict, as lirn-check --format=json gives them.
  function check(text) {
    const found = checker.check(text);
    const marks = [];
    for (let i = 0; i < found.marks.length; i += 2) marks.push([found.marks[i], found.marks[i + 1]]);
    if (!found.rule) {
      return { rule: null, message: found.message, marks, places: found.places, hint: null, example: null };
    }
    return {
      rule: found.rule,
      message: found.message,
      marks,
      places: found.places,
      hint: found.hint,
      example: { failing: found.failing, passing: found.passing },
    };
  }

  // The marks in UTF-16 units, which slice the text: a surrogate pair is two.
  function inUnits(text, marks) {
    let unit = 0;
    let count = 0;
    const unitsBefore = (characters) => {
      for (; count < characters && unit < text.length; ++count) {
        const c = text.charCodeAt(unit);
        const next = text.charCodeAt(unit + 1);  // NaN past the end
        unit += c >= 0xd800 && c <= 0xdbff && next >= 0xdc00 && next <= 0xdfff ? 2 : 1;
      }
      return unit;
    };
    return marks.map(([first, last]) => [unitsBefore(first - 1) + 1, unitsBefore(last)]);
  }

  // The character goes to the end whatever the caret and selection; then the caret follows it.
  function appendKeypadChar(c) {
    let end = entry.value.length;
    entry.focus();
    entry.setSelectionRange(end, end);
    // insertText keeps the change undoable and honours maxlength, as typing does.
    if (!document.execCommand('insertText', false, c) && end < entry.maxLength) {
      entry.setRangeText(c, end, end, 'end');
      entry.dispatchEvent(new Event('input', { bubbles: true }));
    }
    end = entry.value.length;
    entry.setSelectionRange(end, end);
  }

  function button1Click() {
    if (!checker) return;
    const text = entry.value;
    const finding = check(text);
    showMessage(finding.message, () => showMarks(text, finding));
  }

  // The message box. Modal, as the desktop's: showModal makes the rest of the page inert.
  let pending = null;

  function showMessage(message, afterwards) {
    pending = {
      focused: document.activeElement,
      start: entry.selectionStart,
      end: entry.selectionEnd,
      direction: entry.selectionDirection,
      scroll: entry.scrollLeft,
      afterwards,
    };
    boxText.textContent = message;
    box.showModal();
    boxOk.focus();
    // Centred on the main window, as a message box is on its parent.
    const frame = form1.getBoundingClientRect();
    box.style.left = `${Math.max(0, Math.round(frame.left + (frame.width - box.offsetWidth) / 2))}px`;
    box.style.top = `${Math.max(0, Math.round(frame.top + (frame.height - box.offsetHeight) / 2))}px`;
  }

  function closeMessage() {
    if (box.open) box.close();
    if (!pending) return;
    const { focused, start, end, direction, scroll, afterwards } = pending;
    pending = null;
    if (focused && focused !== document.body && focused.isConnected) focused.focus({ preventScroll: true });
    entry.setSelectionRange(start, end, direction);
    entry.scrollLeft = scroll;
    afterwards();
  }

  boxOk.addEventListener('click', closeMessage);
  box.addEventListener('cancel', closeMessage);  // Escape
  // However else it closed. The event comes later, as a task: by then the next Enter
  // may have opened the box again, and that box is not this event's to close.
  box.addEventListener('close', () => {
    if (!box.open) closeMessage();
  });
  box.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      if (!event.repeat) closeMessage();
    } else if (event.key === 'Tab') {
      event.preventDefault();  // OK is the box's only control
      boxOk.focus();
    }
  });
  // The Enter that opened the box sends its keypress to OK; only an Enter pressed in the box closes it.
  box.addEventListener('keypress', (event) => {
    if (event.key === 'Enter') event.preventDefault();
  }, true);

  // Marks: a copy of the text, transparent, over the entry's own, with the marked
  // stretches underlined; it follows the entry's horizontal scroll.
  let marksShown = false;
  let shownScroll = 0;
  let followFrame = 0;  // the one frame request pending, so that marks shown again start no second loop

  function followScroll() {
    if (!marksShown) return;
    const scroll = entry.scrollLeft;
    if (scroll !== shownScroll) {
      shownScroll = scroll;
      marksText.style.transform = `translateX(${-scroll}px)`;
    }
  }

  function followEachFrame() {
    followScroll();
    followFrame = marksShown ? requestAnimationFrame(followEachFrame) : 0;
  }

  function clearMarks() {
    if (!marksShown) return;
    marksShown = false;
    cancelAnimationFrame(followFrame);
    followFrame = 0;
    marksText.replaceChildren();
    entry.removeAttribute('title');
    entry.removeAttribute('aria-describedby');
    places.textContent = '';
  }

  // Only on the text they were found in; touching stretches make one wave.
  function showMarks(text, finding) {
    clearMarks();
    if (finding.marks.length === 0 || entry.value !== text) return;
    const marks = inUnits(text, finding.marks);
    const pieces = document.createDocumentFragment();
    let done = 0;
    for (let i = 0; i < marks.length; ) {
      const first = marks[i][0];
      let last = marks[i][1];
      for (++i; i < marks.length && marks[i][0] === last + 1; ++i) last = marks[i][1];
      if (first - 1 > done) pieces.append(text.slice(done, first - 1));
      const wave = document.createElement('span');
      wave.textContent = text.slice(first - 1, last);
      pieces.append(wave);
      done = last;
    }
    if (done < text.length) pieces.append(text.slice(done));
    marksText.replaceChildren(pieces);
    entry.title = finding.message;
    places.textContent = `${finding.message} ${finding.places}`;
    entry.setAttribute('aria-describedby', places.id);
    marksShown = true;
    shownScroll = NaN;
    followEachFrame();
  }

  // About boxes: each press opens another on top, centred in the page; not modal.
  let topmost = 0;

  function button20Click() {
    const opener = document.activeElement;
    const about = aboutTemplate.content.firstElementChild.cloneNode(true);
    const lukk = about.querySelector('[data-name="Button1"]');
    about.style.zIndex = String(++topmost);
    document.body.append(about);
    const view = document.documentElement;
    about.style.left = `${Math.max(0, Math.floor((view.clientWidth - about.offsetWidth) / 2))}px`;
    about.style.top = `${Math.max(0, Math.floor((view.clientHeight - about.offsetHeight) / 2))}px`;
    // A box clicked or tabbed into comes to the top, as a window does.
    about.addEventListener('pointerdown', () => raise(about));
    about.addEventListener('focusin', () => raise(about));
    // As on the desktop, where Lukk is no default button: Enter does not press it; Space does.
    about.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') event.preventDefault();
    });
    lukk.addEventListener('click', () => {
      const hadFocus = about.contains(document.activeElement);
      about.remove();
      // The focus goes back where it was when the box opened, else to Om.
      const back = opener && opener.isConnected && opener !== document.body ? opener : om;
      if (hadFocus) back.focus();
    });
    lukk.focus();
  }

  function raise(about) {
    if (about.style.zIndex !== String(topmost)) about.style.zIndex = String(++topmost);
  }

  // The desktop's key preview: Enter, whatever the modifiers, checks before the focused
  // control sees the key. The entry still gets it; a focused button is not pressed by it.
  form1.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    if (event.target !== entry) event.preventDefault();
    button1Click();
  }, true);

  entry.addEventListener('input', clearMarks);
  entry.addEventListener('scroll', followScroll);

  const button1 = document.getElementById('Button1');
  button1.addEventListener('click', button1Click);
  // A click leaves the focus, and with it the selection, in the entry, as on the desktop.
  button1.addEventListener('mousedown', (event) => event.preventDefault());
  om.addEventListener('click', button20Click);
  for (const key of form1.querySelectorAll('button.key')) {
    const c = key.textContent;
    key.addEventListener('click', () => appendKeypadChar(c));
  }

  window.lirn = Object.freeze({ check: (text) => (checker ? check(String(text)) : null) });

  entry.focus();
  document.documentElement.dataset.ready = checker ? 'true' : 'failed';
  performance.mark('lirn-ready');
})();
