// The class overview's chart: one bar a rule, and one for the answers written right and
// one for those not given; each a button that filters the table.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});
  const { answersText, ruleName } = Lirn.tally;

  const chart = document.getElementById('Chart');

  const svgNs = 'http://www.w3.org/2000/svg';
  function svg(name, attributes, text) {
    const element = document.createElementNS(svgNs, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    if (text !== undefined) element.textContent = text;
    return element;
  }

  // counts [{rule, count}], the bar of shownRule pressed; choose(rule, bar) for a bar
  // chosen. A bar is named for a screen reader as "R21: 12 svar", the words it shows (the
  // blank after the rule keeps them apart when its text is read as one).
  // The labels and counts are measured once drawn: "Ubesvart" or "10000 answers" is wider
  // than a rule's name or "12 svar", and would run into the bar.
  function draw(counts, shownRule, choose) {
    const small = matchMedia('(max-width: 720px), (pointer: coarse)').matches;
    const rowHeight = small ? 44 : 30;
    const width = Math.max(240, chart.clientWidth);
    const most = Math.max(1, ...counts.map((c) => c.count));
    const drawing = svg('svg', {
      width, height: counts.length * rowHeight, viewBox: `0 0 ${width} ${counts.length * rowHeight}`,
      role: 'group', 'aria-labelledby': 'ChartHeading',
    });
    const drawn = counts.map(({ rule, count }, i) => {
      const y = i * rowHeight;
      const bar = svg('g', {
        role: 'button', tabindex: 0, 'aria-pressed': String(shownRule === rule),
        'aria-label': `${ruleName(rule)}: ${answersText(count)}`,
        'data-name': 'Bar', 'data-rule': rule, 'data-count': count,
        class: rule === '' ? 'right' : rule === '-' ? 'unanswered' : 'wrong',
      });
      const line = svg('rect', { class: 'bar', y: y + rowHeight * 0.2, height: rowHeight * 0.6 });
      const label = svg('text', { class: 'label', x: 6, y: y + rowHeight / 2, 'dominant-baseline': 'central' }, `${ruleName(rule)} `);
      const said = svg('text', { class: 'count', y: y + rowHeight / 2, 'dominant-baseline': 'central' }, answersText(count));
      bar.append(svg('rect', { class: 'hit', x: 0, y, width, height: rowHeight }), label, line, said);
      bar.addEventListener('click', () => choose(rule, bar));
      bar.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === ' ') {
          event.preventDefault();
          choose(rule, bar);
        }
      });
      drawing.append(bar);
      return { count, label, line, said };
    });
    chart.replaceChildren(drawing);
    const widest = (texts) => Math.max(0, ...texts.map((text) => text.getComputedTextLength()));
    const labelWidth = Math.max(48, Math.ceil(widest(drawn.map((d) => d.label))) + 12);
    const countWidth = Math.max(96, Math.ceil(widest(drawn.map((d) => d.said))) + 12);
    for (const { count, line, said } of drawn) {
      const barWidth = Math.max(2, Math.round(((width - labelWidth - countWidth) * count) / most));
      line.setAttribute('x', String(labelWidth));
      line.setAttribute('width', String(barWidth));
      said.setAttribute('x', String(labelWidth + barWidth + 6));
    }
  }

  // The bar of rule, drawn anew, takes the focus.
  const focus = (rule) => chart.querySelector(`[data-rule="${rule}"]`)?.focus();

  Lirn.chart = { draw, focus };
})(window);
