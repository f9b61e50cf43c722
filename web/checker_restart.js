// A check that traps leaves its module mid-check: the entry goes to a fresh module, once.
// The class's tally likewise: it checks every answer. The fresh module speaks the language
// the page chose.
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
      if (language !== null) module.setLanguage(language);
      return module[name](...args);
    }
  };
  const setLanguage = (tag) => {
    language = tag;
    module.setLanguage(tag);
  };
  return { check: again('check'), tally: again('tally'), setLanguage };
})(LirnChecker);
