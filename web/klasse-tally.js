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
  const say = (key, values) => Lirn.language.text(key, values);
  // "1 svar", "12 svar": English, and perhaps a language to come, words one and many apart.
  const answersText = (n) => say(n === 1 ? 'klasse/answers/One' : 'klasse/answers/Many', { count: n });
  const ruleName = (rule) => (rule === '' ? say('klasse/rule/Right') : rule === '-' ? say('klasse/rule/Unanswered') : rule);

  // The shares as the checker words them, of every answer, given or not.
  function showSummary(tally) {
    const { entries, right, wrong, unanswered, shares } = tally;
    if (entries === 0) {
      summary.textContent = say('klasse/summary/None');
      return;
    }
    let text = say('klasse/summary/Right', { answers: answersText(entries), right, share: shares.right });
    if (wrong > 0) text += say(wrong === 1 ? 'klasse/summary/WrongOne' : 'klasse/summary/WrongMany', { wrong, share: shares.wrong });
    if (unanswered > 0) {
      text += say(unanswered === 1 ? 'klasse/summary/UnansweredOne' : 'klasse/summary/UnansweredMany',
        { count: unanswered, share: shares.unanswered });
    }
    if (wrong > 0) text += say('klasse/summary/Most', { rule: tally.rules[0].rule, answers: answersText(tally.rules[0].count) });
    else text += '.';
    summary.textContent = text;
  }

  Lirn.tally = { count, findingOf, answersText, ruleName, showSummary };
})(window);
