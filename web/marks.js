// Marks: one path of waves in a layer over the entry, under the marked characters that
// are in sight. Where they are is measured on a copy of the text laid out as the entry
// lays out its own, never painted. Drawn again only when the entry scrolls or changes
// size; nothing runs while they show.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});

  const entry = document.getElementById('Edit1');
  const marksLayer = document.getElementById('Edit1Marks');
  const marksText = marksLayer.querySelector('.marks-text');
  const marksWave = marksLayer.querySelector('.marks-wave');
  const marksPath = marksWave.querySelector('path');
  const places = document.getElementById('Edit1Places');

  let shown = null;  // {marks: joined, in UTF-16 units [[first, last], …], nodes and starts of the copy}

  // The copy in pieces of about 128 units: measuring a place costs as much as its piece is
  // long. Pieces end between two plain characters, so none splits what draws as one.
  function layCopy(text) {
    const nodes = [];
    const starts = [];
    const plain = (i) => text.charCodeAt(i) < 0x300;
    for (let at = 0; at < text.length;) {
      let end = Math.min(text.length, at + 128);
      while (end < text.length && !(plain(end - 1) && plain(end))) ++end;
      starts.push(at);
      nodes.push(document.createTextNode(text.slice(at, end)));
      at = end;
    }
    marksText.replaceChildren(...nodes);
    return { nodes, starts };
  }

  function clear() {
    if (!shown) return;
    shown = null;
    marksText.replaceChildren();
    marksPath.removeAttribute('d');
    delete marksLayer.dataset.marks;
    entry.removeAttribute('title');
    entry.removeAttribute('aria-describedby');
    places.textContent = '';
  }

  // Only on the text they were found in; touching stretches make one wave.
  function show(text, finding) {
    clear();
    if (finding.marks.length === 0 || entry.value !== text) return;
    const joined = [];
    for (const [first, last] of finding.marks) {
      if (joined.length && joined[joined.length - 1][1] + 1 === first) joined[joined.length - 1][1] = last;
      else joined.push([first, last]);
    }
    shown = { marks: joined, ...layCopy(text) };
    marksLayer.dataset.marks = joined.map(([first, last]) => `${first}-${last}`).join(' ');
    entry.title = finding.message;
    places.textContent = `${finding.message} ${finding.places}`;
    entry.setAttribute('aria-describedby', places.id);
    draw();
  }

  // A browser that scrolls the entry with the caret but says nothing of it: the keys and
  // the pointer that moved the caret draw the marks again, where the line has moved.
  function followCaret() {
    if (shown && entry.scrollLeft !== shown.scroll) draw();
  }

  function draw() {
    if (!shown) return;
    const { marks, nodes, starts } = shown;
    const range = document.createRange();
    // The box of the character at unit offset at, in the layer's coordinates, scrolled as the entry is.
    const layer = marksWave.getBoundingClientRect();
    const scroll = entry.scrollLeft;
    shown.scroll = scroll;
    const box = (at) => {
      let lo = 0;
      let hi = starts.length - 1;
      while (lo < hi) {
        const mid = (lo + hi + 1) >> 1;
        if (starts[mid] <= at) lo = mid;
        else hi = mid - 1;
      }
      range.setStart(nodes[lo], at - starts[lo]);
      range.setEnd(nodes[lo], Math.min(at - starts[lo] + 1, nodes[lo].length));
      const r = range.getBoundingClientRect();
      return { left: r.left - layer.left - scroll, right: r.right - layer.left - scroll, bottom: r.bottom - layer.top };
    };
    const width = layer.width;
    const height = layer.height;
    // The first mark that ends in sight.
    let lo = 0;
    let hi = marks.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (box(marks[mid][1] - 1).right <= 0) lo = mid + 1;
      else hi = mid;
    }
    const size = parseFloat(getComputedStyle(entry).fontSize) || 11;
    const half = Math.max(2, size / 5);  // half a wave's length
    const rise = Math.max(1.2, size / 8);
    let d = '';
    for (let i = lo; i < marks.length; ++i) {
      const [first, last] = marks[i];
      const start = box(first - 1);
      if (start.left >= width) break;
      const end = last === first ? start : box(last - 1);
      let from = Math.min(start.left, end.left);
      const to = Math.min(Math.max(start.right, end.right), width + 2 * half);
      // Out of sight on the left, whole waves are left off, so the rest stays in place as it scrolls.
      if (from < -2 * half) from += Math.floor((-2 * half - from) / (2 * half)) * 2 * half;
      if (to <= from) continue;
      const y = Math.min(start.bottom - rise / 2, height - rise - 0.5);
      const count = Math.max(1, Math.round((to - from) / half));
      const step = (to - from) / count;
      d += `M${from.toFixed(2)} ${y.toFixed(2)}q${(step / 2).toFixed(2)} ${(-rise).toFixed(2)} ${step.toFixed(2)} 0`;
      if (count > 1) d += `t${step.toFixed(2)} 0`.repeat(count - 1);
    }
    if (d) marksPath.setAttribute('d', d);
    else marksPath.removeAttribute('d');
  }

  function start() {
    entry.addEventListener('scroll', draw);
    for (const type of ['keyup', 'pointerup', 'select']) entry.addEventListener(type, followCaret);
    new ResizeObserver(draw).observe(entry);
  }

  Lirn.marks = { start, show, clear };
})(window);
