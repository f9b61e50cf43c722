// Added to the checker's module: check(entry) gives the page's finding from glue.cpp's
// numbers, {rule, message, explanation, notes, marks, places, hint, example, mend}: rule
// null for the verdict, marks [[first, last], …] in UTF-16 units from 1, both included,
// places "Tegn 3–4 og 8–9." in characters, the explanation, the hint and the fault's
// example {failing, passing} null for the verdict, notes a list, the verdict's too; mend
// null or {entry, changed, applicability: 'safe' or 'unsure', outcome: {rule, message,
// marks}}, changed and the outcome's marks in units of the mended entry. lirn.check
// counts the marks in characters.
Module['check'] = function (entry) {
  Module['checkEntry'](entry);
  // A copy: texts() below runs in wasm, and a heap that grows there takes the view's memory away.
  const numbers = Module['lastNumbers']().slice();
  // The table holds every fixed text from the start, the verdict's among them: fetched
  // once, after the numbers.
  let texts = Module['lirnTexts'];
  if (!texts || texts.length === 0) texts = Module['lirnTexts'] = Module['texts']();
  let at = 0;
  const text = () => texts[numbers[at++]];
  const rule = (number) => (number === 0 ? null : 'R' + number);
  const marks = () => {
    const out = new Array(numbers[at++]);
    for (let i = 0; i < out.length; ++i, at += 2) out[i] = [numbers[at], numbers[at + 1]];
    return out;
  };
  const ruleNumber = numbers[at++];
  const message = text();
  const explanation = text();
  const hintLength = numbers[at++];
  const failing = text();
  const passing = text();
  const placesLength = numbers[at++];
  const noteLengths = Array.from({ length: numbers[at++] }, () => numbers[at++]);
  // The strings close the numbers, a unit each, which fromCharCode takes as they are.
  const strings = (from, length) => {
    let out = '';
    for (let i = from; i < from + length; i += 8192) {
      out += String.fromCharCode.apply(null, numbers.subarray(i, Math.min(i + 8192, from + length)));
    }
    return out;
  };
  const broke = ruleNumber !== 0;
  const found = {
    rule: rule(ruleNumber),
    message,
    explanation: broke ? explanation : null,
    notes: [],
    marks: marks(),
    places: '',
    hint: null,
    example: broke ? { failing, passing } : null,
    mend: null,
  };
  if (numbers[at++] === 1) {
    const length = numbers[at++];
    const changed = marks();
    const applicability = numbers[at++] === 1 ? 'unsure' : 'safe';
    const outcomeRule = rule(numbers[at++]);
    const outcomeMessage = text();
    const outcome = { rule: outcomeRule, message: outcomeMessage, marks: marks() };
    found.mend = { entry: strings(at + placesLength, length), changed, applicability, outcome };
  }
  found.places = strings(at, placesLength);
  at += placesLength + (found.mend ? found.mend.entry.length : 0);
  if (broke) found.hint = strings(at, hintLength);
  at += hintLength;
  for (const length of noteLengths) {
    found.notes.push(strings(at, length));
    at += length;
  }
  return found;  // the numbers end here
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
