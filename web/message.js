// The message box, modal as the desktop's: showModal makes the rest of the page inert.
// Also where a box goes on the screen, which the About boxes share.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});

  const form1 = document.getElementById('Form1');
  const entry = document.getElementById('Edit1');
  const box = document.getElementById('Feilmelding');
  const boxText = box.querySelector('[data-name="Text"]');
  const boxOk = box.querySelector('[data-name="OK"]');

  // The window as it is where it fits and no finger points; elsewhere the page reflows (lirn.css).
  const reflowed = matchMedia('not all and (min-width: 853px), (pointer: coarse)');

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

  let pending = null;

  // The message, with what to do once the box has closed and the entry is as it was.
  function show(message, afterwards) {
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

  // Firefox sends no keypress of Alt+Enter to the page but still lets that Enter press OK,
  // which would close the box it just opened: a click from the keys while it is down is not one.
  let openingEnter = false;

  function start() {
    // WebKit gives the box itself the focus on a click beside it, or on Shift+Tab; OK is its only control.
    box.addEventListener('focus', () => boxOk.focus({ preventScroll: true }));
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
    (window.visualViewport ?? window).addEventListener('resize', placeMessage);
  }

  Lirn.message = {
    start,
    show,
    isOpen: () => box.open,
    // The Enter down now opens the box: its click on OK does not close it.
    openedByEnter: () => {
      openingEnter = true;
    },
  };
  Lirn.screen = { visibleArea, place };
})(window);
