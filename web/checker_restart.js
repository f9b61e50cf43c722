// A check that traps leaves its module mid-check: the entry goes to a fresh module, once.
LirnChecker = ((make) => () => {
  let module = make();
  return {
    check(entry) {
      try {
        return module['check'](entry);
      } catch (error) {
        if (!(error instanceof WebAssembly.RuntimeError)) throw error;
        console.error('Lirn: the checker trapped, and checks again:', error);
        module = make();
        return module['check'](entry);
      }
    },
  };
})(LirnChecker);
