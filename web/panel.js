// Forklaring: what the message box said, kept under the window with what it means, the
// hint, the fault's example, the notes and the mend, until the text changes. A mend that
// is only the likely meaning asks the pupil to look first, and only its own button applies it.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});

  const entry = document.getElementById('Edit1');
  const explain = document.getElementById('Forklaring');
  const part = (name) => explain.querySelector(`[data-name="${name}"]`);
  const mendButton = part('Mend');
  const unsureButton = part('MendUnsure');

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
    part('Explanation').textContent = finding.explanation ?? '';
    part('Explanation').hidden = !finding.explanation;
    const notes = finding.notes ?? [];
    part('Notes').replaceChildren(...notes.map((note) => {
      const line = document.createElement('p');
      line.textContent = note;
      return line;
    }));
    part('Notes').hidden = notes.length === 0;
    part('Hint').textContent = finding.hint ?? '';
    part('Hint').hidden = !finding.hint;
    part('Example').hidden = !finding.example;
    if (finding.example) {
      part('Failing').textContent = finding.example.failing;
      part('Passing').textContent = finding.example.passing;
    }
    mend = finding.mend;
    const unsure = mend?.applicability === 'unsure';
    part('Suggestion').hidden = !mend;
    part('Unsure').hidden = !unsure;
    mendButton.hidden = !mend || unsure;
    unsureButton.hidden = !unsure;
    if (mend) {
      markedText(part('Mended'), mend.entry, mend.changed);
      part('Outcome').textContent = Lirn.language.text('page/Outcome', { message: mend.outcome.message });
    }
    explain.hidden = false;
  }

  function clear() {
    if (explain.hidden) return;
    explain.hidden = true;
    mend = null;
    mendButton.hidden = true;
    unsureButton.hidden = true;
  }

  // The mend as one edit of the whole text, which Ctrl+Z takes back; the marks and the
  // explanation go with the change. Each button applies only the mend it is shown for.
  function apply(applicability) {
    if (mend?.applicability !== applicability) return;
    Lirn.keypad.typeInto(0, entry.value.length, mend.entry);
  }

  function start() {
    mendButton.addEventListener('click', () => apply('safe'));
    unsureButton.addEventListener('click', () => apply('unsure'));
  }

  Lirn.panel = { start, show, clear };
})(window);
