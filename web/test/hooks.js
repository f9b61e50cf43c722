// Added to the tests' checker module only (web/CMakeLists.txt): what the page's tests
// need to reach inside it, on globalThis.lirnTest, shared by every module the page makes.
//   trapsToCome   how many checks from now on trap (a load past the end of memory), in
//                 whichever module runs them
//   trapped       every error a check met: {entry, error, stack}, the stack with the wasm's names
//   growInTexts() the next fetch of the texts table grows the heap first, which takes
//                 the memory away from every view into it
//   modules       how many modules the page has made
//   languages     each language a module was told: [the module's number, from 1, and the tag]
const lirnTest = (globalThis['lirnTest'] = globalThis['lirnTest'] || { trapsToCome: 0, trapped: [], modules: 0, languages: [] });
const lirnModule = ++lirnTest['modules'];
{
  const setLanguage = Module['setLanguage'];
  Module['setLanguage'] = function (tag) {
    lirnTest['languages'].push([lirnModule, tag]);
    return setLanguage(tag);
  };
  const checkEntry = Module['checkEntry'];
  Module['checkEntry'] = function (entry) {
    try {
      if (lirnTest['trapsToCome'] > 0) {
        --lirnTest['trapsToCome'];
        Module['loadPastTheEnd']();
      }
      return checkEntry(entry);
    } catch (error) {
      lirnTest['trapped'].push({ entry, error: String(error), stack: String(error && error.stack) });
      throw error;
    }
  };
  const texts = Module['texts'];
  let grow = false;
  Module['texts'] = function () {
    if (grow) {
      grow = false;
      _free(_malloc(HEAP8.length));
    }
    return texts();
  };
  lirnTest['memory'] = () => HEAP8.length;
  // The table the module has is then empty, so that the next check fetches it after its numbers.
  lirnTest['growInTexts'] = function () {
    grow = true;
    Module['lirnTexts'] = [];
  };
}
