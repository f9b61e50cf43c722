// The keypad: what its keys do to the entry.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});

  const entry = document.getElementById('Edit1');
  const keyboardKey = document.getElementById('KeyKeyboard');
  const touch = matchMedia('(pointer: coarse)');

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
    const pair = Lirn.text.secondHalf(text, text.length - 1);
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

  function start() {
    for (const key of document.querySelectorAll('#Form1 button.key')) {
      const c = key.textContent;
      key.addEventListener('click', () => appendKeypadChar(c));
    }
    keyboardKey.addEventListener('click', keyboardClick);
    document.getElementById('KeyBackspace').addEventListener('click', backspaceClick);
    // mousedown keeps the focus in the entry; on a phone that also keeps its keyboard as it is.
    keyboardKey.addEventListener('mousedown', (event) => event.preventDefault());
    touch.addEventListener('change', () => useSystemKeyboard(systemKeyboard));
    useSystemKeyboard(false);
  }

  Lirn.keypad = { start, focusEntry, typeInto };
})(window);
