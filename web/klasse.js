// The class overview: a class's answers read from pasted text or a file, each checked by
// the page's checker, counted by rule in a bar chart by the checker's own tally, the one
// lirn-check --summary shows, and listed in a table that the chart filters and that
// downloads as CSV. A classic script: Chromium refuses modules from file://.
(() => {
  'use strict';

  const byId = (id) => document.getElementById(id);
  const answers = byId('Answers');
  const fileInput = byId('File');
  const format = byId('Format');
  const source = byId('Source');
  const columns = byId('Columns');
  const answerColumn = byId('AnswerColumn');
  const nameColumn = byId('NameColumn');
  const overview = byId('Overview');
  const summary = byId('Summary');
  const chart = byId('Chart');
  const filter = byId('Filter');
  const table = byId('Table');
  const caption = byId('TableCaption');
  const lineHeading = byId('LineHeading');
  const body = table.tBodies[0];
  const previous = byId('Previous');
  const next = byId('Next');
  const pageText = byId('PageText');
  const dropZone = document.querySelector('[data-name="Drop"]');

  const pageSize = 100;
  // Headers that name the columns, in any case.
  const answerHeaders = ['svar', 'answer', 'likning'];
  const nameHeaders = ['navn', 'name', 'elev', 'student'];
  const delimiterNames = { ',': 'komma', ';': 'semikolon', '\t': 'tabulator' };

  let checker = null;
  try {
    checker = LirnChecker();
  } catch (error) {
    console.error('Lirn: the checker did not load:', error);
  }

  // What was read: {text, label, encoding}, and how: {kind: 'lines'|'table', header,
  // records: [{line, cells}], delimiter, skipped}.
  let read = null;
  let parsed = null;
  // The answers, {line, name, answer, key, found}, the key the rule, '' for those written
  // right and '-' for those not answered, and found checked when the row is first shown;
  // the tally; and the chart's counts.
  let rows = [];
  let tally = null;
  let counts = [];
  let shownRule = null;  // null for every answer, else a key
  let page = 0;
  let shownCount = 0;

  // --- Reading -------------------------------------------------------------------------

  // UTF-8 if the bytes are, else Windows-1252, which is what a spreadsheet on a Norwegian
  // Windows saves; TextDecoder drops a UTF-8 byte-order mark.
  function decode(bytes) {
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

  function findColumn(header, names) {
    return header.findIndex((cell) => names.includes(cell.toLowerCase()));
  }

  function fillColumnChoices() {
    const options = (extra) => {
      const made = parsed.header.map((cell, i) => new Option(cell || `Kolonne ${i + 1}`, String(i)));
      return extra ? [new Option('(ingen)', '-1'), ...made] : made;
    };
    answerColumn.replaceChildren(...options(false));
    nameColumn.replaceChildren(...options(true));
    const answer = findColumn(parsed.header, answerHeaders);
    answerColumn.value = String(answer >= 0 ? answer : parsed.header.length - 1);
    nameColumn.value = String(findColumn(parsed.header, nameHeaders));
  }

  function describeSource() {
    const parts = [];
    const count = (n, one, many) => `${n} ${n === 1 ? one : many}`;
    if (parsed.kind === 'table') {
      parts.push(`${read.label}: en tabell med ${count(parsed.header.length, 'kolonne', 'kolonner')}` +
        (parsed.delimiter && parsed.header.length > 1 ? `, skilt med ${delimiterNames[parsed.delimiter]}` : '') +
        `, og ${count(parsed.records.length, 'svar', 'svar')}.`);
    } else {
      parts.push(`${read.label}: ${count(parsed.records.length, 'svar', 'svar')}, ett per linje.`);
    }
    if (parsed.skipped > 0) parts.push(`${count(parsed.skipped, 'tom linje', 'tomme linjer')} er hoppet over.`);
    if (parsed.unclosed) parts.push(`Et anførselstegn i rad ${parsed.unclosed} lukkes aldri; resten av fila er lest som ett felt.`);
    if (read.encoding === 'Windows-1252') {
      parts.push('Fila er ikke UTF-8, så den er lest som Windows-1252, slik regneark på norsk Windows lagrer.');
    }
    source.textContent = parts.join(' ');
  }

  // The text as the chosen form reads it, then checked and shown.
  function interpret() {
    const kind = format.value === 'auto' ? (looksLikeTable(read.text) ? 'table' : 'lines') : format.value;
    parsed = kind === 'table' ? readTable(read.text) : readLines(read.text);
    columns.hidden = parsed.kind !== 'table';
    if (parsed.kind === 'table') fillColumnChoices();
    lineHeading.textContent = parsed.kind === 'table' ? 'Rad' : 'Linje';
    describeSource();
    checkAll();
  }

  // New answers show all of them, whatever was filtered before.
  function load(text, label, encoding = 'UTF-8') {
    read = { text: text.replace(/^\ufeff/, ''), label, encoding };
    shownRule = null;
    interpret();
  }

  async function loadFile(file) {
    performance.mark('klasse-start');
    const { text, encoding } = decode(await file.arrayBuffer());
    load(text, file.name, encoding);
  }

  // --- Checking and counting -----------------------------------------------------------

  // An answer not given has no finding to show.
  const notAnswered = { rule: '', message: '', marks: [], places: '', hint: '', mend: null };

  // The checker counts the class in one call, and says by line which rule each answer
  // breaks and which were not given; an answer's marks, hint and mend wait until its row is
  // shown or saved, so that a class of thousands is checked once, not twice.
  function checkAll() {
    if (!checker) return;
    const answerAt = parsed.kind === 'table' ? Number(answerColumn.value) : 0;
    const nameAt = parsed.kind === 'table' ? Number(nameColumn.value) : -1;
    const answers = parsed.records.map(({ cells }) => cells[answerAt] ?? '');
    tally = checker.tally(answers, parsed.records.map(({ line }) => line));
    const keys = new Map(tally.unansweredLines.map((line) => [line, '-']));
    for (const { rule, messages } of tally.rules) {
      for (const { lines } of messages) for (const line of lines) keys.set(line, rule);
    }
    rows = parsed.records.map(({ line, cells }, i) => ({
      line, name: nameAt >= 0 ? cells[nameAt] ?? '' : '', answer: answers[i], key: keys.get(line) ?? '', found: null,
    }));
    performance.mark('klasse-checked');
    // Those written right first, then the rules in the tally's order, then those not answered.
    counts = [
      ...(tally.right ? [{ rule: '', count: tally.right }] : []),
      ...tally.rules.map(({ rule, count }) => ({ rule, count })),
      ...(tally.unanswered ? [{ rule: '-', count: tally.unanswered }] : []),
    ];
    if (shownRule !== null && !counts.some((c) => c.rule === shownRule)) shownRule = null;
    page = 0;
    showAll();
  }

  const findingOf = (row) => (row.found ??= row.key === '-' ? notAnswered : checker.check(row.answer));
  const answersText = (count) => `${count} svar`;
  const ruleName = (rule) => (rule === '' ? 'Rett' : rule === '-' ? 'Ubesvart' : rule);
  const visibleRows = () => (shownRule === null ? rows : rows.filter((row) => row.key === shownRule));

  // The shares as the checker words them, of every answer, given or not.
  function showSummary() {
    const { entries, right, wrong, unanswered, shares } = tally;
    let text = entries === 0 ? 'Ingen svar.' : `${answersText(entries)}: ${right} rett (${shares.right})`;
    if (wrong > 0) text += `, ${wrong} bryter en regel (${shares.wrong})`;
    if (unanswered > 0) text += `, ${unanswered} ${unanswered === 1 ? 'ubesvart' : 'ubesvarte'} (${shares.unanswered})`;
    if (wrong > 0) text += `. Oftest brutt: ${tally.rules[0].rule}, i ${answersText(tally.rules[0].count)}.`;
    else if (entries > 0) text += '.';
    summary.textContent = text;
  }

  // --- The chart -----------------------------------------------------------------------

  const svgNs = 'http://www.w3.org/2000/svg';
  function svg(name, attributes, text) {
    const element = document.createElementNS(svgNs, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    if (text !== undefined) element.textContent = text;
    return element;
  }

  // One bar a rule, and one for the answers written right; each a button that filters the
  // table, named for a screen reader as "R21: 12 svar", the words it shows (the blank after
  // the rule keeps them apart when its text is read as one).
  function drawChart() {
    const small = matchMedia('(max-width: 720px), (pointer: coarse)').matches;
    const rowHeight = small ? 44 : 30;
    const width = Math.max(240, chart.clientWidth);
    const labelWidth = 48;
    const countWidth = 96;
    const most = Math.max(1, ...counts.map((c) => c.count));
    const drawing = svg('svg', {
      width, height: counts.length * rowHeight, viewBox: `0 0 ${width} ${counts.length * rowHeight}`,
      role: 'group', 'aria-labelledby': 'ChartHeading',
    });
    counts.forEach(({ rule, count }, i) => {
      const y = i * rowHeight;
      const barWidth = Math.max(2, Math.round(((width - labelWidth - countWidth) * count) / most));
      const bar = svg('g', {
        role: 'button', tabindex: 0, 'aria-pressed': String(shownRule === rule),
        'aria-label': `${ruleName(rule)}: ${answersText(count)}`,
        'data-name': 'Bar', 'data-rule': rule, 'data-count': count,
        class: rule === '' ? 'right' : rule === '-' ? 'unanswered' : 'wrong',
      });
      bar.append(
        svg('rect', { class: 'hit', x: 0, y, width, height: rowHeight }),
        svg('text', { class: 'label', x: 6, y: y + rowHeight / 2, 'dominant-baseline': 'central' }, `${ruleName(rule)} `),
        svg('rect', { class: 'bar', x: labelWidth, y: y + rowHeight * 0.2, width: barWidth, height: rowHeight * 0.6 }),
        svg('text', { class: 'count', x: labelWidth + barWidth + 6, y: y + rowHeight / 2, 'dominant-baseline': 'central' },
          answersText(count)),
      );
      const choose = () => showRule(shownRule === rule ? null : rule, bar);
      bar.addEventListener('click', choose);
      bar.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === ' ') {
          event.preventDefault();
          choose();
        }
      });
      drawing.append(bar);
    });
    chart.replaceChildren(drawing);
  }

  function fillFilter() {
    filter.replaceChildren(
      new Option(`Alle svar (${rows.length})`, 'all'),
      ...counts.map(({ rule, count }) => new Option(`${ruleName(rule)} (${count})`, `rule:${rule}`)),
    );
    filter.value = shownRule === null ? 'all' : `rule:${shownRule}`;
  }

  // A bar chosen keeps the focus on its own bar, drawn anew.
  function showRule(rule, fromBar) {
    shownRule = rule;
    page = 0;
    const focusedRule = fromBar ? fromBar.dataset.rule : null;
    drawChart();
    filter.value = rule === null ? 'all' : `rule:${rule}`;
    showTable();
    if (focusedRule !== null) chart.querySelector(`[data-rule="${focusedRule}"]`)?.focus();
  }

  // --- The table -----------------------------------------------------------------------

  // Code points from 1, both ends included, as [start, end) in UTF-16 units; touching
  // stretches join, as the main page draws them as one wave.
  function unitRanges(text, flat) {
    const ranges = [];
    let unit = 0;
    let point = 0;
    const unitAt = (wanted) => {
      for (; point < wanted && unit < text.length; ++point) {
        const c = text.charCodeAt(unit);
        const pair = c >= 0xd800 && c <= 0xdbff && (text.charCodeAt(unit + 1) & 0xfc00) === 0xdc00;
        unit += pair ? 2 : 1;
      }
      return unit;
    };
    for (let i = 0; i + 1 < flat.length; i += 2) {
      const start = unitAt(flat[i] - 1);
      const end = unitAt(flat[i + 1]);
      if (ranges.length && ranges[ranges.length - 1][1] === start) ranges[ranges.length - 1][1] = end;
      else ranges.push([start, end]);
    }
    return ranges;
  }

  // The text with its stretches in elements of the given class.
  function marked(text, flat, className) {
    const out = document.createElement('span');
    out.className = 'entry';
    let done = 0;
    for (const [start, end] of unitRanges(text, flat || [])) {
      if (start > done) out.append(text.slice(done, start));
      const piece = document.createElement('span');
      piece.className = className;
      piece.textContent = text.slice(start, end);
      out.append(piece);
      done = end;
    }
    if (done < text.length) out.append(text.slice(done));
    return out;
  }

  // The mend the checker suggests, its changes shown, or nothing; a checker without mends
  // gives none.
  function mendCell(mend) {
    const cell = document.createElement('td');
    if (!mend) return cell;
    cell.append(marked(mend.entry, mend.changed, 'changed'));
    if (mend.outcome && mend.outcome.rule) {
      const then = document.createElement('span');
      then.className = 'then';
      then.textContent = ` Bryter da ${mend.outcome.rule}.`;
      cell.append(then);
    }
    return cell;
  }

  function textCell(text, tag = 'td') {
    const cell = document.createElement(tag);
    cell.textContent = text;
    return cell;
  }

  function answerCell({ answer, key }, found) {
    const cell = document.createElement('td');
    if (key === '-') {
      cell.append(textCell('(tomt)', 'span'));
      cell.lastChild.className = 'empty';
      return cell;
    }
    cell.append(marked(answer, found.marks, 'mark'));
    if (found.places) {
      const places = textCell(` ${found.places}`, 'span');
      places.className = 'places';
      cell.append(places);
    }
    return cell;
  }

  function tableRow(row) {
    const { line, name, key } = row;
    const found = findingOf(row);
    const tr = document.createElement('tr');
    tr.dataset.name = 'Row';
    tr.dataset.rule = key;
    tr.dataset.line = String(line);
    const number = textCell(String(line), 'th');
    number.scope = 'row';
    tr.append(number, textCell(name), answerCell(row, found), textCell(found.rule), textCell(found.message),
      textCell(found.hint), mendCell(found.mend));
    return tr;
  }

  function showTable() {
    const list = visibleRows();
    const pages = Math.max(1, Math.ceil(list.length / pageSize));
    page = Math.min(page, pages - 1);
    const from = page * pageSize;
    body.replaceChildren(...list.slice(from, from + pageSize).map(tableRow));
    const which = shownRule === null ? 'Alle svarene' : shownRule === '' ? 'Svarene som er rett'
      : shownRule === '-' ? 'De ubesvarte' : `Svarene som bryter ${shownRule}`;
    caption.textContent = `${which}: ${answersText(list.length)} av ${rows.length}` +
      (pages > 1 ? `, side ${page + 1} av ${pages}` : '');
    pageText.textContent = list.length ? `${from + 1}–${Math.min(list.length, from + pageSize)} av ${list.length}` : 'Ingen svar';
    previous.disabled = page === 0;
    next.disabled = page >= pages - 1;
    markShown();
  }

  // Measured to the frame that shows the table; tools/web.sh bench reads it, the tests wait for it.
  function markShown() {
    const shown = ++shownCount;
    requestAnimationFrame(() => setTimeout(() => {
      performance.measure('klasse-shown', 'klasse-start');
      document.documentElement.dataset.shown = String(shown);
    }));
  }

  function showAll() {
    overview.hidden = false;
    showSummary();
    drawChart();
    fillFilter();
    showTable();
  }

  // --- Export --------------------------------------------------------------------------

  // A spreadsheet must take each cell as text: one that starts as a formula would gets an
  // apostrophe before it. Cells with the delimiter, a quote or a line break are quoted.
  function csvCell(value) {
    let text = String(value ?? '');
    if (/^[=+\-@\t\r]/.test(text)) text = `'${text}`;
    return /[";\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
  }

  // Semicolons and UTF-8 with a byte-order mark: Excel on a Norwegian Windows splits a CSV
  // it opens at its list separator, ";" where the decimal mark is ",", and reads it as UTF-8
  // only with the mark. CRLF, as RFC 4180 has it.
  function exportCsv() {
    const header = [lineHeading.textContent, 'Navn', 'Svar', 'Merket', 'Regel', 'Melding', 'Hjelp', 'Forslag'];
    const lines = [header, ...visibleRows().map((row) => {
      const found = findingOf(row);
      return [row.line, row.name, row.answer, found.places, found.rule, found.message, found.hint, found.mend ? found.mend.entry : ''];
    })].map((cells) => cells.map(csvCell).join(';'));
    const blob = new Blob([`\ufeff${lines.join('\r\n')}\r\n`], { type: 'text/csv;charset=utf-8' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'klasseoversikt.csv';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // --- Wiring --------------------------------------------------------------------------

  byId('CheckPasted').addEventListener('click', () => {
    performance.mark('klasse-start');
    load(answers.value, 'Innlimt tekst');
  });
  fileInput.addEventListener('change', () => {
    if (fileInput.files.length) loadFile(fileInput.files[0]);
  });
  format.addEventListener('change', () => {
    if (read) interpret();
  });
  answerColumn.addEventListener('change', checkAll);
  nameColumn.addEventListener('change', checkAll);
  filter.addEventListener('change', () => {
    showRule(filter.value === 'all' ? null : filter.value.slice('rule:'.length));
  });
  previous.addEventListener('click', () => {
    --page;
    showTable();
  });
  next.addEventListener('click', () => {
    ++page;
    showTable();
  });
  byId('Export').addEventListener('click', exportCsv);

  // A file dropped anywhere on the page is read; the answers area shows where it goes.
  document.addEventListener('dragover', (event) => {
    if (![...event.dataTransfer.types].includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    dropZone.classList.add('dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) dropZone.classList.remove('dropping');
  });
  document.addEventListener('drop', (event) => {
    dropZone.classList.remove('dropping');
    if (!event.dataTransfer.files.length) return;
    event.preventDefault();
    loadFile(event.dataTransfer.files[0]);
  });

  let resizeFrame = 0;
  window.addEventListener('resize', () => {
    cancelAnimationFrame(resizeFrame);
    resizeFrame = requestAnimationFrame(() => {
      if (!overview.hidden) drawChart();
    });
  });

  document.documentElement.dataset.ready = checker ? 'true' : 'failed';
})();
