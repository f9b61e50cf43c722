// A check that traps leaves its module mid-check: the entry goes to a fresh module, once.
// The class's tally likewise: it checks every answer. A fresh module is told the language
// the page chose, so that its hints, explanations and notes stay in it.
LirnChecker = ((make) => () => {
  let module = make();
  let language = null;
  const again = (name) => (...args) => {
    try {
      return module[name](...args);
    } catch (error) {
      if (!(error instanceof WebAssembly.RuntimeError)) throw error;
      console.error('Lirn: the checker trapped, and checks again:', error);
      module = make();
      if (language !== null) module['setLanguage'](language);
      return module[name](...args);
    }
  };
  // "nb", "nn" or "en", from the next check on.
  const setLanguage = (tag) => {
    language = String(tag);
    module['setLanguage'](language);
  };
  return { check: again('check'), tally: again('tally'), setLanguage };
})(LirnChecker);
