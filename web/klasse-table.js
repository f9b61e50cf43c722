// The class overview's table: a page of answers at a time, each with its marks, rule,
// message and what it means, hint and mend.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});
  const { answersText, findingOf } = Lirn.tally;
  const say = (key, values) => Lirn.language.text(key, values);

  const byId = (id) => document.getElementById(id);
  const tableElement = byId('Table');
  const body = tableElement.tBodies[0];
  const caption = byId('TableCaption');
  const previous = byId('Previous');
  const next = byId('Next');
  const pageText = byId('PageText');

  const pageSize = 100;
  let shownCount = 0;

  // The text with its stretches (UTF-16 units from 1, both ends included) in elements of
  // the given class; touching stretches join, as the main page draws them as one wave.
  function marked(text, stretches, className) {
    const out = document.createElement('span');
    out.className = 'entry';
    const joined = [];
    for (const [first, last] of stretches) {
      if (joined.length && joined[joined.length - 1][1] === first - 1) joined[joined.length - 1][1] = last;
      else joined.push([first - 1, last]);
    }
    let done = 0;
    for (const [start, end] of joined) {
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

  // The mend the checker suggests, its changes shown, or nothing.
  function mendCell(mend) {
    const cell = document.createElement('td');
    if (!mend) return cell;
    cell.append(marked(mend.entry, mend.changed, 'changed'));
    if (mend.outcome.rule) {
      const then = document.createElement('span');
      then.className = 'then';
      then.textContent = ` ${say('klasse/mend/Then', { rule: mend.outcome.rule })}`;
      cell.append(then);
    }
    return cell;
  }

  function textCell(text, tag = 'td') {
    const cell = document.createElement(tag);
    cell.textContent = text ?? '';
    return cell;
  }

  // The message in the rule book's words, and under it what it means, for the teacher who
  // has not learnt those words either.
  function messageCell(found) {
    const cell = textCell(found.message);
    if (found.explanation) {
      const meaning = textCell(found.explanation, 'span');
      meaning.className = 'explanation';
      cell.append(meaning);
    }
    return cell;
  }

  // The hint, and under it the notes: what "/" and "\\" mean in Lirn, a right answer's too.
  function helpCell(found) {
    const cell = textCell(found.hint);
    for (const note of found.notes ?? []) {
      const line = textCell(note, 'span');
      line.className = 'note';
      cell.append(line);
    }
    return cell;
  }

  function answerCell({ answer, key }, found) {
    const cell = document.createElement('td');
    if (key === '-') {
      cell.append(textCell(say('klasse/answer/Empty'), 'span'));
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
    tr.append(number, textCell(name), answerCell(row, found), textCell(found.rule), messageCell(found),
      helpCell(found), mendCell(found.mend));
    return tr;
  }

  // The page of list, the answers shown of all the class's (total), that the filter
  // shownRule leaves; gives the page shown, the last where page is past it.
  function show(list, total, shownRule, page) {
    const pages = Math.max(1, Math.ceil(list.length / pageSize));
    page = Math.min(page, pages - 1);
    const from = page * pageSize;
    body.replaceChildren(...list.slice(from, from + pageSize).map(tableRow));
    const which = shownRule === null ? say('klasse/caption/All') : shownRule === '' ? say('klasse/caption/Right')
      : shownRule === '-' ? say('klasse/caption/Unanswered') : say('klasse/caption/Rule', { rule: shownRule });
    caption.textContent = say('klasse/caption/Count', { which, answers: answersText(list.length), total }) +
      (pages > 1 ? say('klasse/caption/Page', { page: page + 1, pages }) : '');
    pageText.textContent = list.length
      ? say('klasse/pages/Range', { from: from + 1, to: Math.min(list.length, from + pageSize), count: list.length })
      : say('klasse/pages/None');
    labelCards();
    previous.disabled = page === 0;
    next.disabled = page >= pages - 1;
    markShown();
    return page;
  }

  // A row's cells on a phone, where each answer is a card, are named by klasse.css from these.
  const cardLabels = {
    number: 'klasse/column/Number', name: 'klasse/column/Name', answer: 'klasse/column/Answer', rule: 'klasse/column/Rule',
    message: 'klasse/column/Message', help: 'klasse/column/Help', mend: 'klasse/column/Mend',
  };
  const cssString = (text) => `"${text.replace(/["\\]/g, '\\$&')}"`;
  function labelCards() {
    for (const [name, key] of Object.entries(cardLabels)) tableElement.style.setProperty(`--label-${name}`, cssString(say(key)));
  }

  // Measured to the frame that shows the table; tools/web.sh bench reads it, the tests wait for it.
  function markShown() {
    const shown = ++shownCount;
    requestAnimationFrame(() => setTimeout(() => {
      performance.measure('klasse-shown', 'klasse-start');
      document.documentElement.dataset.shown = String(shown);
    }));
  }

  Lirn.table = { show };
})(window);
