// The class overview's reading: a class's answers from pasted text or a file, as one
// answer a line or as a table, and what was read, in words.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});

  const say = (key, values) => Lirn.language.text(key, values);

  // Headers that name the columns, in any case: a learning platform's, and the page's own
  // export's in every language, so that a file it saved reads back whatever the language.
  const inEveryLanguage = (key) => Object.values(Lirn.catalogue || {}).map((texts) => texts[key]).filter(Boolean)
    .map((header) => header.toLowerCase());
  const answerHeaders = [...new Set(['svar', 'answer', 'likning', 'equation', ...inEveryLanguage('klasse/column/Answer')])];
  const nameHeaders = [...new Set(['navn', 'namn', 'name', 'elev', 'student', 'pupil', ...inEveryLanguage('klasse/column/Name')])];
  const delimiterKeys = { ',': 'klasse/delimiter/Comma', ';': 'klasse/delimiter/Semicolon', '\t': 'klasse/delimiter/Tab' };

  // UTF-16 where a byte-order mark says so, as Excel's "Unicode text" is saved; else UTF-8
  // if the bytes are, else Windows-1252, which is what a spreadsheet on a Norwegian Windows
  // saves. TextDecoder drops the byte-order mark.
  function decode(buffer) {
    const bytes = new Uint8Array(buffer);
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return { text: new TextDecoder('utf-16le').decode(bytes), encoding: 'UTF-16' };
    if (bytes[0] === 0xfe && bytes[1] === 0xff) return { text: new TextDecoder('utf-16be').decode(bytes), encoding: 'UTF-16' };
    try {
      return { text: new TextDecoder('utf-8', { fatal: true }).decode(bytes), encoding: 'UTF-8' };
    } catch {
      return { text: new TextDecoder('windows-1252').decode(bytes), encoding: 'Windows-1252' };
    }
  }

  // A first line with a comma, semicolon or tab and no "=" is a header: an answer has one.
  // A single column is a table when its header is a known one.
  function looksLikeTable(text) {
    const first = text.slice(0, text.search(/\r?\n|$/)).trim();
    if (first.includes('=')) return false;
    return /[,;\t]/.test(first) || answerHeaders.includes(first.toLowerCase());
  }

  const isEmpty = (cells) => cells.every((cell) => cell === '');

  // One answer a line, as lirn-check reads them: a CR before the LF goes, and an empty
  // line is an answer not given.
  function readLines(text) {
    const lines = text.split(/\r?\n/);
    if (lines[lines.length - 1] === '') lines.pop();
    const records = lines.map((line, i) => ({ line: i + 1, cells: [line] }));
    return { kind: 'lines', header: null, records, delimiter: null, skipped: 0 };
  }

  // RFC 4180 by papaparse, the delimiter guessed among comma, semicolon and tab. Records are
  // numbered as a spreadsheet numbers its rows, the header being row 1.
  function readTable(text) {
    // Guessed on the first rows without their empty lines, which would make any delimiter
    // look inconsistent; then every line is read, so that the rows keep their numbers.
    const guessed = Papa.parse(text, { delimitersToGuess: [',', ';', '\t'], skipEmptyLines: true, preview: 10 });
    const result = Papa.parse(text, { delimiter: guessed.meta.delimiter, skipEmptyLines: false });
    const [header = [], ...rest] = result.data;
    const records = [];
    let skipped = 0;
    rest.forEach((cells, i) => {
      if (isEmpty(cells)) ++skipped;
      else records.push({ line: i + 2, cells });
    });
    // papaparse counts a last line break as an empty record.
    if (rest.length && isEmpty(rest[rest.length - 1])) --skipped;
    const unclosed = result.errors.find((error) => error.type === 'Quotes');
    return {
      kind: 'table',
      header: header.map((cell) => cell.trim()),
      records,
      delimiter: result.meta.delimiter,
      skipped,
      unclosed: unclosed ? unclosed.row + 2 : 0,
    };
  }

  // What was read: {text, label, encoding}, and how: {kind: 'lines'|'table', header,
  // records: [{line, cells}], delimiter, skipped}; kind 'auto' as the text looks.
  function parse(read, kind) {
    const chosen = kind === 'auto' ? (looksLikeTable(read.text) ? 'table' : 'lines') : kind;
    return chosen === 'table' ? readTable(read.text) : readLines(read.text);
  }

  const findColumn = (header, names) => header.findIndex((cell) => names.includes(cell.toLowerCase()));

  // The columns the headers name: the answers' (else the last), the names' (else -1).
  const columnsOf = (header) => {
    const answer = findColumn(header, answerHeaders);
    return { answer: answer >= 0 ? answer : header.length - 1, name: findColumn(header, nameHeaders) };
  };

  // read.label is the file's name, or null for pasted text.
  function describe(read, parsed) {
    const parts = [];
    const count = (n, one, many) => say(n === 1 ? one : many, { count: n });
    const label = read.label ?? say('klasse/source/Pasted');
    const answers = Lirn.tally.answersText(parsed.records.length);
    if (parsed.kind === 'table') {
      const columns = count(parsed.header.length, 'klasse/source/ColumnsOne', 'klasse/source/ColumnsMany');
      parts.push(parsed.delimiter && parsed.header.length > 1
        ? say('klasse/source/TableSplit', { label, columns, delimiter: say(delimiterKeys[parsed.delimiter]), answers })
        : say('klasse/source/Table', { label, columns, answers }));
    } else {
      parts.push(say('klasse/source/Lines', { label, answers }));
    }
    if (parsed.skipped > 0) parts.push(count(parsed.skipped, 'klasse/source/SkippedOne', 'klasse/source/SkippedMany'));
    if (parsed.unclosed) parts.push(say('klasse/source/Unclosed', { row: parsed.unclosed }));
    if (read.encoding === 'Windows-1252') parts.push(say('klasse/source/Windows1252'));
    return parts.join(' ');
  }

  Lirn.read = { decode, parse, columnsOf, describe };
})(window);
