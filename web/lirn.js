// Lirn's window in the page: the entry, the keypad, the check with its message box and
// marks, and the About boxes. A classic script: Chromium refuses modules from file://.
(() => {
  'use strict';

  const form1 = document.getElementById('Form1');
  const entry = document.getElementById('Edit1');
  const marksLayer = document.getElementById('Edit1Marks');
  const marksText = marksLayer.querySelector('.marks-text');
  const marksWave = marksLayer.querySelector('.marks-wave');
  const marksPath = marksWave.querySelector('path');
  const places = document.getElementById('Edit1Places');
  const box = document.getElementById('Feilmelding');
  const boxText = box.querySelector('[data-name="Text"]');
  const boxOk = box.querySelector('[data-name="OK"]');
  const aboutTemplate = document.getElementById('Form2');
  const om = document.getElementById('Button20');
  const explain = document.getElementById('Forklaring');
  const part = (name) => explain.querySelector(`[data-name="${name}"]`);
  const mendButton = part('Mend');
  const keyboardKey = document.getElementById('KeyKeyboard');

  // The window as it is where it fits and no finger points; elsewhere the page reflows (lirn.css).
  const reflowed = matchMedia('not all and (min-width: 853px), (pointer: coarse)');
  const touch = matchMedia('(pointer: coarse)');

  // Compiled as the script runs (WASM_ASYNC_COMPILATION=0): no fetch, and ready at once.
  let checker = null;
  try {
    checker = LirnChecker();
  } catch (error) {
    console.error('Lirn: the checker did not load:', error);
  }

  const pairs = (flat) => {
    const out = [];
    for (let i = 0; i < flat.length; i += 2) out.push([flat[i], flat[i + 1]]);
    return out;
  };

  // {rule, message, marks, places, hint, example, mend}: rule null for the verdict, marks
  // [[first, last], …] in characters of the text from 1, both included, as lirn-check
  // --format=json counts them (a surrogate pair is one), places the same in words:
  // "Tegn 3–4 og 8–9.", the hint and the rule's example {failing, passing}, null for the
  // verdict, as lirn-check --format=json gives them; mend null or {entry, changed, outcome:
  // {rule, message, marks}}, changed and marks counted as marks are, in the mended entry.
  function check(text) {
    const found = checker.check(text);
    const marks = pairs(found.marks);
    if (!found.rule) {
      return { rule: null, message: found.message, marks, places: found.places, hint: null, example: null, mend: null };
    }
    const mend = found.mend ?? null;  // a checker without mends has no such field
    return {
      rule: found.rule,
      message: found.message,
      marks,
      places: found.places,
      hint: found.hint,
      example: { failing: found.failing, passing: found.passing },
      mend: mend && {
        entry: mend.entry,
        changed: pairs(mend.changed),
        outcome: { rule: mend.outcome.rule || null, message: mend.outcome.message, marks: pairs(mend.outcome.marks) },
      },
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

  // The focus back in the entry without moving the view: a scroll under a finger sends
  // the next tap to another key.
  const focusEntry = () => entry.focus({ preventScroll: true });

  // Replaces the text from start to end by c, as typing does: undoable, within maxlength.
  function typeInto(start, end, c) {
    focusEntry();
    entry.setSelectionRange(start, end);
    if (!document.execCommand('insertText', false, c) && start + c.length - (end - start) <= entry.maxLength) {
      entry.setRangeText(c, start, end, 'end');
      entry.dispatchEvent(new Event('input', { bubbles: true }));
    }
    const after = entry.value.length;
    entry.setSelectionRange(after, after);
  }

  // The character goes to the end whatever the caret and selection; then the caret follows it.
  function appendKeypadChar(c) {
    useSystemKeyboard(false);
    const end = entry.value.length;
    typeInto(end, end, c);
  }

  // The last character goes, whatever the caret, as the keys add at the end; undoable.
  function backspaceClick() {
    useSystemKeyboard(false);
    focusEntry();
    const text = entry.value;
    if (!text) return;
    const c = text.charCodeAt(text.length - 1);
    const pair = c >= 0xdc00 && c <= 0xdfff && text.length > 1 && (text.charCodeAt(text.length - 2) & 0xfc00) === 0xd800;
    entry.setSelectionRange(text.length - (pair ? 2 : 1), text.length);
    if (!document.execCommand('delete')) {
      entry.setRangeText('', entry.selectionStart, entry.selectionEnd, 'end');
      entry.dispatchEvent(new Event('input', { bubbles: true }));
    }
  }

  // On a touch screen the page's keys are the keyboard: the system's opens only on request,
  // from the Tastatur key, and a key of the page closes it again.
  let systemKeyboard = false;

  function useSystemKeyboard(wanted) {
    systemKeyboard = wanted;
    keyboardKey.setAttribute('aria-pressed', String(wanted));
    if (touch.matches && !wanted) entry.inputMode = 'none';
    else entry.removeAttribute('inputmode');
  }

  function keyboardClick() {
    useSystemKeyboard(!systemKeyboard);
    // A focus anew, within the tap, is what makes a phone show its keyboard.
    if (systemKeyboard) entry.blur();
    focusEntry();
  }

  function button1Click() {
    if (!checker) return;
    const text = entry.value;
    const finding = check(text);
    showMessage(finding.message, () => {
      showMarks(text, finding);
      showExplanation(text, finding);
    });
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
    boxOk.focus({ preventScroll: true });
    placeMessage();
  }

  // Centred on the main window, as a message box is on its parent; on a small screen in
  // what the user sees. Wholly on screen either way, also when the screen turns.
  function placeMessage() {
    if (!box.open) return;
    const seen = visibleArea();
    place(box, reflowed.matches ? seen : form1.getBoundingClientRect(), seen, Math.round);
  }

  // The part of the page on screen, in the coordinates of position: fixed, which a pinch zoom shrinks.
  function visibleArea() {
    const view = window.visualViewport;
    const root = document.documentElement;
    if (!view) return { left: 0, top: 0, width: root.clientWidth, height: root.clientHeight };
    return { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height };
  }

  // Centres a fixed box on around, then moves it into within as far as it fits.
  function place(element, around, within, round) {
    const width = element.offsetWidth;
    const height = element.offsetHeight;
    const clamp = (at, from, room, size) => Math.max(from, Math.min(at, from + room - size));
    const left = clamp(round(around.left + (around.width - width) / 2), Math.ceil(within.left), within.width, width);
    const top = clamp(round(around.top + (around.height - height) / 2), Math.ceil(within.top), within.height, height);
    element.style.left = `${Math.max(0, Math.floor(left))}px`;
    element.style.top = `${Math.max(0, Math.floor(top))}px`;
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

  // WebKit gives the box itself the focus on a click beside it, or on Shift+Tab; OK is its only control.
  box.addEventListener('focus', () => boxOk.focus({ preventScroll: true }));
  // Firefox sends no keypress of Alt+Enter to the page but still lets that Enter press OK,
  // which would close the box it just opened: a click from the keys while it is down is not one.
  let openingEnter = false;
  boxOk.addEventListener('click', (event) => {
    if (!(openingEnter && event.detail === 0)) closeMessage();
  });
  document.addEventListener('keyup', (event) => {
    if (event.key === 'Enter') openingEnter = false;
  }, true);
  box.addEventListener('cancel', closeMessage);  // Escape
  // However else it closed. The event comes later, as a task: by then the next Enter
  // may have opened the box again, and that box is not this event's to close.
  box.addEventListener('close', () => {
    if (!box.open) closeMessage();
  });
  box.addEventListener('keydown', (event) => {
    if (!event.repeat) openingEnter = false;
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

  // Marks: one path of waves in a layer over the entry, under the marked characters that
  // are in sight. Where they are is measured on a copy of the text laid out as the entry
  // lays out its own, never painted. Drawn again only when the entry scrolls or changes
  // size; nothing runs while they show.
  let shown = null;  // {marks: joined, in UTF-16 units [[first, last], …], nodes and starts of the copy}

  // The copy in pieces of about 128 units: measuring a place costs as much as its piece is
  // long. Pieces end between two plain characters, so none splits what draws as one.
  function layCopy(text) {
    const nodes = [];
    const starts = [];
    const plain = (i) => text.charCodeAt(i) < 0x300;
    for (let at = 0; at < text.length;) {
      let end = Math.min(text.length, at + 128);
      while (end < text.length && !(plain(end - 1) && plain(end))) ++end;
      starts.push(at);
      nodes.push(document.createTextNode(text.slice(at, end)));
      at = end;
    }
    marksText.replaceChildren(...nodes);
    return { nodes, starts };
  }

  function clearMarks() {
    if (!shown) return;
    shown = null;
    marksText.replaceChildren();
    marksPath.removeAttribute('d');
    delete marksLayer.dataset.marks;
    entry.removeAttribute('title');
    entry.removeAttribute('aria-describedby');
    places.textContent = '';
  }

  // Only on the text they were found in; touching stretches make one wave.
  function showMarks(text, finding) {
    clearMarks();
    if (finding.marks.length === 0 || entry.value !== text) return;
    const joined = [];
    for (const [first, last] of inUnits(text, finding.marks)) {
      if (joined.length && joined[joined.length - 1][1] + 1 === first) joined[joined.length - 1][1] = last;
      else joined.push([first, last]);
    }
    shown = { marks: joined, ...layCopy(text) };
    marksLayer.dataset.marks = joined.map(([first, last]) => `${first}-${last}`).join(' ');
    entry.title = finding.message;
    places.textContent = `${finding.message} ${finding.places}`;
    entry.setAttribute('aria-describedby', places.id);
    drawMarks();
  }

  // A browser that scrolls the entry with the caret but says nothing of it: the keys and
  // the pointer that moved the caret draw the marks again, where the line has moved.
  function followCaret() {
    if (shown && entry.scrollLeft !== shown.scroll) drawMarks();
  }

  function drawMarks() {
    if (!shown) return;
    const { marks, nodes, starts } = shown;
    const range = document.createRange();
    // The box of the character at unit offset at, in the layer's coordinates, scrolled as the entry is.
    const layer = marksWave.getBoundingClientRect();
    const scroll = entry.scrollLeft;
    shown.scroll = scroll;
    const box = (at) => {
      let lo = 0;
      let hi = starts.length - 1;
      while (lo < hi) {
        const mid = (lo + hi + 1) >> 1;
        if (starts[mid] <= at) lo = mid;
        else hi = mid - 1;
      }
      range.setStart(nodes[lo], at - starts[lo]);
      range.setEnd(nodes[lo], Math.min(at - starts[lo] + 1, nodes[lo].length));
      const r = range.getBoundingClientRect();
      return { left: r.left - layer.left - scroll, right: r.right - layer.left - scroll, bottom: r.bottom - layer.top };
    };
    const width = layer.width;
    const height = layer.height;
    // The first mark that ends in sight.
    let lo = 0;
    let hi = marks.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (box(marks[mid][1] - 1).right <= 0) lo = mid + 1;
      else hi = mid;
    }
    const size = parseFloat(getComputedStyle(entry).fontSize) || 11;
    const half = Math.max(2, size / 5);  // half a wave's length
    const rise = Math.max(1.2, size / 8);
    let d = '';
    for (let i = lo; i < marks.length; ++i) {
      const [first, last] = marks[i];
      const start = box(first - 1);
      if (start.left >= width) break;
      const end = last === first ? start : box(last - 1);
      let from = Math.min(start.left, end.left);
      const to = Math.min(Math.max(start.right, end.right), width + 2 * half);
      // Out of sight on the left, whole waves are left off, so the rest stays in place as it scrolls.
      if (from < -2 * half) from += Math.floor((-2 * half - from) / (2 * half)) * 2 * half;
      if (to <= from) continue;
      const y = Math.min(start.bottom - rise / 2, height - rise - 0.5);
      const count = Math.max(1, Math.round((to - from) / half));
      const step = (to - from) / count;
      d += `M${from.toFixed(2)} ${y.toFixed(2)}q${(step / 2).toFixed(2)} ${(-rise).toFixed(2)} ${step.toFixed(2)} 0`;
      if (count > 1) d += `t${step.toFixed(2)} 0`.repeat(count - 1);
    }
    if (d) marksPath.setAttribute('d', d);
    else marksPath.removeAttribute('d');
  }

  // What the message box said, kept under the window with the hint, the rule's example and
  // the mend, until the text changes.
  let mend = null;

  // The entry's text with the given stretches (code points, from 1) marked.
  function markedText(element, text, stretches) {
    const points = [...text];
    const pieces = [];
    let done = 0;
    for (const [first, last] of stretches) {
      if (first - 1 > done) pieces.push(points.slice(done, first - 1).join(''));
      const changed = document.createElement('mark');
      changed.textContent = points.slice(first - 1, last).join('');
      pieces.push(changed);
      done = last;
    }
    if (done < points.length) pieces.push(points.slice(done).join(''));
    element.replaceChildren(...pieces);
  }

  function showExplanation(text, finding) {
    clearExplanation();
    if (entry.value !== text) return;
    part('Message').textContent = finding.message;
    part('Hint').textContent = finding.hint ?? '';
    part('Hint').hidden = !finding.hint;
    part('Example').hidden = !finding.example;
    if (finding.example) {
      part('Failing').textContent = finding.example.failing;
      part('Passing').textContent = finding.example.passing;
    }
    mend = finding.mend;
    part('Suggestion').hidden = !mend;
    mendButton.hidden = !mend;
    if (mend) {
      markedText(part('Mended'), mend.entry, mend.changed);
      part('Outcome').textContent = `Resultat: ${mend.outcome.message}`;
    }
    explain.hidden = false;
  }

  function clearExplanation() {
    if (explain.hidden) return;
    explain.hidden = true;
    mend = null;
    mendButton.hidden = true;
  }

  // The mend as one edit of the whole text, which Ctrl+Z takes back; the marks and the
  // explanation go with the change.
  function mendClick() {
    if (!mend) return;
    typeInto(0, entry.value.length, mend.entry);
  }

  // About boxes: each press opens another on top, centred in the page; not modal.
  let topmost = 0;

  function button20Click() {
    const opener = document.activeElement;
    const about = aboutTemplate.content.firstElementChild.cloneNode(true);
    const lukk = about.querySelector('[data-name="Button1"]');
    about.style.zIndex = String(++topmost);
    about.opener = opener;
    document.body.append(about);
    const seen = visibleArea();
    place(about, seen, seen, Math.floor);
    // A box clicked or tabbed into comes to the top, as a window does.
    about.addEventListener('pointerdown', () => raise(about));
    about.addEventListener('focusin', () => raise(about));
    // As on the desktop, where Lukk is no default button: Enter does not press it; Space does.
    about.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') event.preventDefault();
    });
    lukk.addEventListener('click', () => closeAbout(about));
    lukk.focus({ preventScroll: true });
  }

  function closeAbout(about) {
    const hadFocus = about.contains(document.activeElement);
    about.remove();
    // The focus goes back where it was when the box opened, else to Om.
    const { opener } = about;
    const back = opener && opener.isConnected && opener !== document.body ? opener : om;
    if (hadFocus) back.focus({ preventScroll: true });
  }

  // Escape closes the topmost About box, wherever the focus is; the message box has its own.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || event.defaultPrevented || box.open) return;
    let top = null;
    for (const about of document.querySelectorAll('.about')) {
      if (!top || Number(about.style.zIndex) > Number(top.style.zIndex)) top = about;
    }
    if (!top) return;
    event.preventDefault();
    closeAbout(top);
  });

  function raise(about) {
    if (about.style.zIndex !== String(topmost)) about.style.zIndex = String(++topmost);
  }

  // The desktop's key preview: Enter, whatever the modifiers, checks before the focused
  // control sees the key. The entry still gets it; a focused button is not pressed by it.
  form1.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    if (event.target !== entry) event.preventDefault();
    openingEnter = true;
    button1Click();
  }, true);

  entry.addEventListener('input', () => {
    clearMarks();
    clearExplanation();
  });
  entry.addEventListener('scroll', drawMarks);
  for (const type of ['keyup', 'pointerup', 'select']) entry.addEventListener(type, followCaret);
  new ResizeObserver(drawMarks).observe(entry);
  (window.visualViewport ?? window).addEventListener('resize', placeMessage);
  mendButton.addEventListener('click', mendClick);
  keyboardKey.addEventListener('click', keyboardClick);
  document.getElementById('KeyBackspace').addEventListener('click', backspaceClick);
  // mousedown keeps the focus in the entry; on a phone that also keeps its keyboard as it is.
  keyboardKey.addEventListener('mousedown', (event) => event.preventDefault());
  touch.addEventListener('change', () => useSystemKeyboard(systemKeyboard));
  useSystemKeyboard(false);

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

  focusEntry();
  document.documentElement.dataset.ready = checker ? 'true' : 'failed';
  performance.mark('lirn-ready');

  // Installable and offline over http and https: the manifest, and a worker that keeps the
  // site's files. From file:// a browser may fetch neither, and the page needs neither.
  if (/^https?:$/.test(location.protocol)) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
  }
  if (window.isSecureContext && 'serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.info('Lirn: no offline copy:', error));
    });
  }
})();
