// A check that traps leaves its module mid-check: the entry goes to a fresh module, once.
// The class's tally likewise: it checks every answer.
LirnChecker = ((make) => () => {
  let module = make();
  const again = (name) => (...args) => {
    try {
      return module[name](...args);
    } catch (error) {
      if (!(error instanceof WebAssembly.RuntimeError)) throw error;
      console.error('Lirn: the checker trapped, and checks again:', error);
      module = make();
      return module[name](...args);
    }
  };
  return { check: again('check'), tally: again('tally') };
})(LirnChecker);
