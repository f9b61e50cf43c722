// The class overview: a class's answers read from pasted text or a file, each checked by
// the page's checker, counted by rule in a bar chart by the checker's own tally, the one
// lirn-check --summary shows, and listed in a table that the chart filters and that
// downloads as CSV. The parts are the scripts klasse.html loads before this one, which
// holds what was read and shown, and starts them, in the language language.js chose.
(function (window) {
  'use strict';

  const { checker, read: reading, tally: tallying, chart, table, csv, language } = window.Lirn;
  const say = (key, values) => language.text(key, values);

  const byId = (id) => document.getElementById(id);
  const answers = byId('Answers');
  const fileInput = byId('File');
  const format = byId('Format');
  const source = byId('Source');
  const columns = byId('Columns');
  const answerColumn = byId('AnswerColumn');
  const nameColumn = byId('NameColumn');
  const overview = byId('Overview');
  const filter = byId('Filter');
  const lineHeading = byId('LineHeading');
  const dropZone = document.querySelector('[data-name="Drop"]');

  // What was read, {text, label, encoding}, label null for pasted text, and how (klasse-read.js); the answers, the
  // tally and the chart's counts (klasse-tally.js); the rule the table is filtered by,
  // null for every answer, else a key; and the table's page.
  let read = null;
  let parsed = null;
  let rows = [];
  let tally = null;
  let counts = [];
  let shownRule = null;
  let page = 0;

  // The columns the headers name, or, where the language changed, those chosen before.
  function fillColumnChoices(keep = false) {
    const options = (extra) => {
      const made = parsed.header.map((cell, i) => new Option(cell || say('klasse/columns/Unnamed', { number: i + 1 }), String(i)));
      return extra ? [new Option(say('klasse/columns/None'), '-1'), ...made] : made;
    };
    const chosen = keep ? { answer: answerColumn.value, name: nameColumn.value } : reading.columnsOf(parsed.header);
    answerColumn.replaceChildren(...options(false));
    nameColumn.replaceChildren(...options(true));
    answerColumn.value = String(chosen.answer);
    nameColumn.value = String(chosen.name);
  }

  // The first column's header says what its numbers count, in the page's language.
  function nameLines() {
    lineHeading.dataset.text = parsed.kind === 'table' ? 'klasse/column/Row' : 'klasse/column/Line';
    lineHeading.textContent = say(lineHeading.dataset.text);
  }

  // The text as the chosen form reads it, then checked and shown.
  function interpret() {
    parsed = reading.parse(read, format.value);
    columns.hidden = parsed.kind !== 'table';
    if (parsed.kind === 'table') fillColumnChoices();
    nameLines();
    source.textContent = reading.describe(read, parsed);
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
    const { text, encoding } = reading.decode(await file.arrayBuffer());
    load(text, file.name, encoding);
  }

  function checkAll() {
    if (!checker) return;
    const answerAt = parsed.kind === 'table' ? Number(answerColumn.value) : 0;
    const nameAt = parsed.kind === 'table' ? Number(nameColumn.value) : -1;
    ({ tally, rows, counts } = tallying.count(parsed.records, answerAt, nameAt));
    if (shownRule !== null && !counts.some((c) => c.rule === shownRule)) shownRule = null;
    page = 0;
    showAll();
  }

  const visibleRows = () => (shownRule === null ? rows : rows.filter((row) => row.key === shownRule));
  // A bar chosen again shows every answer.
  const choose = (rule, bar) => showRule(shownRule === rule ? null : rule, bar);
  const drawChart = () => chart.draw(counts, shownRule, choose);
  const showTable = () => {
    page = table.show(visibleRows(), rows.length, shownRule, page);
  };

  function fillFilter() {
    filter.replaceChildren(
      new Option(say('klasse/filter/All', { count: rows.length }), 'all'),
      ...counts.map(({ rule, count }) => new Option(`${tallying.ruleName(rule)} (${count})`, `rule:${rule}`)),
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
    if (focusedRule !== null) chart.focus(focusedRule);
  }

  function showAll() {
    overview.hidden = false;
    tallying.showSummary(tally);
    drawChart();
    fillFilter();
    showTable();
  }

  byId('CheckPasted').addEventListener('click', () => {
    performance.mark('klasse-start');
    load(answers.value, null);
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
  byId('Previous').addEventListener('click', () => {
    --page;
    showTable();
  });
  byId('Next').addEventListener('click', () => {
    ++page;
    showTable();
  });
  byId('Export').addEventListener('click', () => csv.save(visibleRows(), lineHeading.textContent));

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

  // Every text in the language chosen: the page's own, what was read, and the answers'
  // findings, checked again as their rows are shown, as the hints and explanations are the
  // checker's. The tally stays: its messages are the same in every language.
  const languageControl = byId('Language');
  function speak(tag) {
    languageControl.value = tag;
    if (checker) checker.setLanguage(tag);
    if (!read) return;
    for (const row of rows) row.found = null;
    if (parsed.kind === 'table') fillColumnChoices(true);
    nameLines();
    source.textContent = reading.describe(read, parsed);
    if (!overview.hidden) showAll();
  }
  languageControl.addEventListener('change', () => language.choose(languageControl.value));
  language.onChange(speak);
  language.apply(document);
  speak(language.current);

  document.documentElement.dataset.ready = checker ? 'true' : 'failed';
})(window);
