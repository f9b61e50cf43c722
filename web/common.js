// What both pages share: the checker, loaded once, and the one way from the UTF-16 units
// a finding's marks are counted in to the characters lirn-check counts. Each of the
// page's scripts is a classic one, as Chromium refuses modules from file://, and puts
// what it gives the others on window.Lirn.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});

  // Compiled as the script runs (WASM_ASYNC_COMPILATION=0): no fetch, and ready at once.
  // null when it did not load: the page then says so in data-ready.
  function loadChecker() {
    try {
      return window.LirnChecker();
    } catch (error) {
      console.error('Lirn: the checker did not load:', error);
      return null;
    }
  }

  const isHigh = (c) => c >= 0xd800 && c <= 0xdbff;
  const isLow = (c) => c >= 0xdc00 && c <= 0xdfff;
  // Whether the unit at index is the second half of a surrogate pair.
  const secondHalf = (text, index) => index > 0 && isLow(text.charCodeAt(index)) && isHigh(text.charCodeAt(index - 1));

  // Marks [[first, last], …] of text in UTF-16 units from 1, both included and in order,
  // counted in characters as lirn-check --format=json counts them: a surrogate pair is one,
  // a half of one alone is one. The same marks where the text holds no surrogate.
  function inCharacters(text, marks) {
    if (marks.length === 0 || !/[\ud800-\udfff]/.test(text)) return marks;
    let unit = 0;
    let count = 0;
    const countTo = (units) => {
      for (; unit < units && unit < text.length; ++unit) {
        if (!secondHalf(text, unit)) ++count;
      }
      return count;
    };
    return marks.map(([first, last]) => [countTo(first - 1) + 1, countTo(last)]);
  }

  Lirn.checker = loadChecker();
  Lirn.text = { inCharacters, secondHalf };
})(window);
