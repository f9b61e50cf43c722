// Lirn's window in the page, started: the check that Tilse skriveregler and Enter make,
// with its message box, marks and explanation; the Language control; lirn.check for
// scripts; and the offline copy of the site. The parts are the scripts index.html loads
// before this one.
(function (window) {
  'use strict';

  const { checker, finding, keypad, message, marks, panel, about, language } = window.Lirn;

  const form1 = document.getElementById('Form1');
  const entry = document.getElementById('Edit1');
  const button1 = document.getElementById('Button1');
  const languageControl = document.getElementById('Language');

  // The text whose finding the marks and the explanation show, until the text changes.
  let shown = null;

  function showFinding(text, found) {
    marks.show(text, found);
    panel.show(text, found);
    shown = entry.value === text ? text : null;
  }

  function button1Click() {
    if (!checker) return;
    const text = entry.value;
    const found = finding.check(text);
    const checkedIn = language.current;
    // Another tab may choose a language while the box is open: the finding then in that one.
    message.show(found.message, () => showFinding(text, checkedIn === language.current ? found : finding.check(text)));
  }

  // The checker's words, the page's, and the finding under the window, all in the language
  // chosen. The box is not opened again nor the focus moved, and nothing on the page is a
  // live region: a screen reader reads out nothing it was not asked for. The messages are
  // the same in every language.
  function useLanguage(tag) {
    if (checker) checker.setLanguage(tag);
    languageControl.value = tag;
    if (shown !== null && entry.value === shown) showFinding(shown, finding.check(shown));
  }

  keypad.start();
  message.start();
  marks.start();
  panel.start();
  about.start();

  // The desktop's key preview: Enter, whatever the modifiers, checks before the focused
  // control sees the key. The entry still gets it; a focused button is not pressed by it.
  form1.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    if (event.target !== entry) event.preventDefault();
    message.openedByEnter();
    button1Click();
  }, true);

  entry.addEventListener('input', () => {
    shown = null;
    marks.clear();
    panel.clear();
  });
  useLanguage(language.current);
  language.onChange(useLanguage);
  languageControl.addEventListener('change', () => language.choose(languageControl.value));
  button1.addEventListener('click', button1Click);
  // A click leaves the focus, and with it the selection, in the entry, as on the desktop.
  button1.addEventListener('mousedown', (event) => event.preventDefault());

  window.lirn = Object.freeze({ check: (text) => (checker ? finding.counted(String(text)) : null) });

  keypad.focusEntry();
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
})(window);
