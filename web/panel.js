// Forklaring: what the message box said, kept under the window with the hint, the rule's
// example and the mend, until the text changes.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});

  const entry = document.getElementById('Edit1');
  const explain = document.getElementById('Forklaring');
  const part = (name) => explain.querySelector(`[data-name="${name}"]`);
  const mendButton = part('Mend');

  let mend = null;

  // The entry's text with the given stretches (UTF-16 units, from 1) marked.
  function markedText(element, text, stretches) {
    const pieces = [];
    let done = 0;
    for (const [first, last] of stretches) {
      if (first - 1 > done) pieces.push(text.slice(done, first - 1));
      const changed = document.createElement('mark');
      changed.textContent = text.slice(first - 1, last);
      pieces.push(changed);
      done = last;
    }
    if (done < text.length) pieces.push(text.slice(done));
    element.replaceChildren(...pieces);
  }

  function show(text, finding) {
    clear();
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

  function clear() {
    if (explain.hidden) return;
    explain.hidden = true;
    mend = null;
    mendButton.hidden = true;
  }

  // The mend as one edit of the whole text, which Ctrl+Z takes back; the marks and the
  // explanation go with the change.
  function mendClick() {
    if (!mend) return;
    Lirn.keypad.typeInto(0, entry.value.length, mend.entry);
  }

  function start() {
    mendButton.addEventListener('click', mendClick);
  }

  Lirn.panel = { start, show, clear };
})(window);
