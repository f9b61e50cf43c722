// A finding, one shape for the whole page: {rule, message, explanation, notes, marks,
// places, hint, example, mend}, as checker_api.js makes it, its marks in the UTF-16 units the page draws with.
// lirn.check gives the same shape with every mark in characters, as lirn-check
// --format=json counts them (a surrogate pair is one).
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});
  const { inCharacters } = Lirn.text;

  // The finding of text, with marks to draw; null without a checker.
  const check = (text) => (Lirn.checker ? Lirn.checker.check(text) : null);

  // The mend's marks are in the mended entry.
  function counted(text, found) {
    const { mend } = found;
    return {
      ...found,
      marks: inCharacters(text, found.marks),
      mend: mend && {
        entry: mend.entry,
        changed: inCharacters(mend.entry, mend.changed),
        applicability: mend.applicability,
        outcome: { ...mend.outcome, marks: inCharacters(mend.entry, mend.outcome.marks) },
      },
    };
  }

  Lirn.finding = {
    check,
    // lirn.check: text's finding in characters, as lirn-check --format=json gives it.
    counted: (text) => {
      const found = check(text);
      return found && counted(text, found);
    },
  };
})(window);
