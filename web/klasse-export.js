// The class overview's export: the answers the table shows, every page of them, as a CSV
// file a spreadsheet opens.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});
  const { findingOf } = Lirn.tally;
  const say = (key) => Lirn.language.text(key);

  // A spreadsheet must take each cell as text: one that starts as a formula would gets an
  // apostrophe before it. Cells with the delimiter, a quote or a line break are quoted.
  function csvCell(value) {
    let text = String(value ?? '');
    if (/^[=+\-@\t\r]/.test(text)) text = `'${text}`;
    return /[";\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
  }

  // Semicolons and UTF-8 with a byte-order mark: Excel on a Norwegian Windows splits a CSV
  // it opens at its list separator, ";" where the decimal mark is ",", and reads it as UTF-8
  // only with the mark. CRLF, as RFC 4180 has it. lineHeading names the first column. The
  // headers are in the page's language, as the hints and explanations are.
  function save(rows, lineHeading) {
    const header = [lineHeading, ...['Name', 'Answer', 'Marked', 'Rule', 'Message', 'Explanation', 'Help', 'Note', 'Mend']
      .map((name) => say(`klasse/column/${name}`))];
    const lines = [header, ...rows.map((row) => {
      const found = findingOf(row);
      return [row.line, row.name, row.answer, found.places, found.rule, found.message, found.explanation, found.hint,
        (found.notes ?? []).join(' '), found.mend ? found.mend.entry : ''];
    })].map((cells) => cells.map(csvCell).join(';'));
    const blob = new Blob([`\ufeff${lines.join('\r\n')}\r\n`], { type: 'text/csv;charset=utf-8' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = say('klasse/export/File');
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  Lirn.csv = { save };
})(window);
