// The class overview's tally: the checker counts the class in one call, and says by line
// which rule each answer breaks and which were not given; the summary says the shares.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});

  const summary = document.getElementById('Summary');

  // An answer not given has no finding to show.
  const notAnswered = {
    rule: null, message: '', explanation: null, notes: [], marks: [], places: '', hint: null, example: null, mend: null,
  };

  // The answers, {line, name, answer, key, found}, the key the rule, '' for those written
  // right and '-' for those not answered, and found checked when the row is first shown;
  // the tally; and the chart's counts: those written right first, then the rules in the
  // tally's order, then those not answered. An answer's marks, hint and mend wait until
  // its row is shown or saved, so that a class of thousands is checked once, not twice.
  function count(records, answerAt, nameAt) {
    const answers = records.map(({ cells }) => cells[answerAt] ?? '');
    const tally = Lirn.checker.tally(answers, records.map(({ line }) => line));
    const keys = new Map(tally.unansweredLines.map((line) => [line, '-']));
    for (const { rule, messages } of tally.rules) {
      for (const { lines } of messages) for (const line of lines) keys.set(line, rule);
    }
    const rows = records.map(({ line, cells }, i) => ({
      line, name: nameAt >= 0 ? cells[nameAt] ?? '' : '', answer: answers[i], key: keys.get(line) ?? '', found: null,
    }));
    performance.mark('klasse-checked');
    const counts = [
      ...(tally.right ? [{ rule: '', count: tally.right }] : []),
      ...tally.rules.map(({ rule, count }) => ({ rule, count })),
      ...(tally.unanswered ? [{ rule: '-', count: tally.unanswered }] : []),
    ];
    return { tally, rows, counts };
  }

  const findingOf = (row) => (row.found ??= row.key === '-' ? notAnswered : Lirn.checker.check(row.answer));
  const answersText = (n) => `${n} svar`;
  const ruleName = (rule) => (rule === '' ? 'Rett' : rule === '-' ? 'Ubesvart' : rule);

  // The shares as the checker words them, of every answer, given or not.
  function showSummary(tally) {
    const { entries, right, wrong, unanswered, shares } = tally;
    let text = entries === 0 ? 'Ingen svar.' : `${answersText(entries)}: ${right} rett (${shares.right})`;
    if (wrong > 0) text += `, ${wrong} bryter en regel (${shares.wrong})`;
    if (unanswered > 0) text += `, ${unanswered} ${unanswered === 1 ? 'ubesvart' : 'ubesvarte'} (${shares.unanswered})`;
    if (wrong > 0) text += `. Oftest brutt: ${tally.rules[0].rule}, i ${answersText(tally.rules[0].count)}.`;
    else if (entries > 0) text += '.';
    summary.textContent = text;
  }

  Lirn.tally = { count, findingOf, answersText, ruleName, showSummary };
})(window);
