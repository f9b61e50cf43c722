// Added to the checker's module: check(entry) gives {rule, message, marks, places, hint,
// failing, passing, mend} from glue.cpp's numbers. rule is "" for the verdict,
// marks flat [first, last, …] in a Uint32Array; mend is null or {entry, changed,
// outcome: {rule, message, marks}}, its marks flat in the same way.
Module['check'] = function (entry) {
  let texts = Module['lirnTexts'] || (Module['lirnTexts'] = Module['texts']());
  Module['checkEntry'](entry);
  // A copy: texts() below runs in wasm, and a heap that grows there takes the view's memory away.
  const numbers = Module['lastNumbers']().slice();
  let at = 0;
  const text = (index) => {
    if (index >= texts.length) texts = Module['lirnTexts'] = Module['texts']();
    return texts[index];
  };
  const rule = (number) => (number === 0 ? '' : 'R' + number);
  const marks = () => {
    const count = numbers[at++];
    const flat = numbers.slice(at, at + 2 * count);
    at += 2 * count;
    return flat;
  };
  const ruleNumber = numbers[at++];
  const message = text(numbers[at++]);
  const hint = numbers[at++];
  const failing = numbers[at++];
  const passing = numbers[at++];
  const placesLength = numbers[at++];
  // The strings close the numbers, a unit each, which fromCharCode takes as they are.
  const strings = (from, length) => {
    let out = '';
    for (let i = from; i < from + length; i += 8192) {
      out += String.fromCharCode.apply(null, numbers.subarray(i, Math.min(i + 8192, from + length)));
    }
    return out;
  };
  const found = {
    rule: rule(ruleNumber),
    message,
    marks: marks(),
    places: '',
    hint: ruleNumber === 0 ? '' : text(hint),
    failing: ruleNumber === 0 ? '' : text(failing),
    passing: ruleNumber === 0 ? '' : text(passing),
    mend: null,
  };
  if (numbers[at++] === 1) {
    const length = numbers[at++];
    const changed = marks();
    const outcomeRule = rule(numbers[at++]);
    const outcomeMessage = text(numbers[at++]);
    const outcome = { rule: outcomeRule, message: outcomeMessage, marks: marks() };
    found.mend = { entry: strings(at + placesLength, length), changed, outcome };
  }
  found.places = strings(at, placesLength);  // the numbers end here
  return found;
};

// The class overview's counts: tally(entries, lines) gives, for the answers and their line
// numbers, what lirn-check --summary --format=json writes for them: {entries, right, wrong,
// unanswered, shares: {right, wrong, unanswered}, unansweredLines, rules: [{rule, count,
// share, messages: [{message, count, lines}]}]}, from glue.cpp's string in and numbers out.
Module['tally'] = function (entries, lines) {
  const parts = [];
  entries.forEach((entry, i) => {
    const n = entry.length;
    parts.push(String.fromCharCode(n & 0xffff, n >>> 16, lines[i] & 0xffff, lines[i] >>> 16), entry);
  });
  Module['tallyEntries'](parts.join(''));
  const out = Module['lastNumbers']().slice();  // a copy, as check takes
  let at = 0;
  const number = () => out[at++];
  const list = (read) => Array.from({ length: number() }, read);
  const text = () => String.fromCharCode(...list(number));
  const count = number();
  const right = number();
  const shares = { right: text(), wrong: text(), unanswered: text() };
  const unansweredLines = list(number);
  const rules = list(() => {
    const rule = 'R' + number();
    const ruleCount = number();
    const share = text();
    const messages = list(() => {
      const message = text();
      const messageLines = list(number);
      return { message, count: messageLines.length, lines: messageLines };
    });
    return { rule, count: ruleCount, share, messages };
  });
  return {
    entries: count, right, wrong: count - right - unansweredLines.length, unanswered: unansweredLines.length,
    shares, unansweredLines, rules,
  };
};
