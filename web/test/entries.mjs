// Entries for holding the page to lirn-check, the same on every run: mixtures of the
// permitted characters with blanks and others, equations written right with nesting,
// and those equations slightly wrong.

const permitted = 'x0123456789.+-·:/\\=()';
const operations = '+-·:/\\';
// Others that a student might type, a pair of surrogates among them; no line breaks,
// since lirn-check reads one entry a line.
const others = ['X', 'y', 'a', 'A', 'é', '\t', '\u00a0', ',', '*', '\u2212', '\u05d0', '😀', '\u00b7\u00b7'];

// mulberry32: small, fast and the same everywhere.
export function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function generator(seed) {
  const next = random(seed);
  const below = (n) => Math.floor(next() * n);
  const pick = (items) => items[below(items.length)];
  const chance = (p) => next() < p;

  function number() {
    let digits = String(below(chance(0.7) ? 10 : 1000));
    if (chance(0.15)) digits += `.${below(100)}`;
    return digits;
  }

  // An expression without x; depth bounds the nesting.
  function expression(depth, fewest = 1) {
    const terms = fewest + below(depth > 0 ? 4 : 3);
    const op = pick(operations);
    let text = '';
    for (let i = 0; i < terms; ++i) {
      if (i > 0) text += chance(0.8) ? op : pick(operations);
      text += term(depth);
    }
    return text;
  }

  function term(depth) {
    if (depth > 0 && chance(0.35)) {
      const sign = chance(0.15) ? pick('+-') : '';
      return `${sign}(${expression(depth - 1, 2)})`;
    }
    return number();
  }

  // One x in place of one number, on either side.
  function equation() {
    const depth = below(5);
    let sides = [expression(depth), expression(below(3))];
    if (chance(0.5)) sides = [sides[1], sides[0]];
    const side = below(2);
    const numbers = [...sides[side].matchAll(/[0-9.]+/g)];
    const chosen = pick(numbers);
    const s = sides[side];
    const coefficient = chance(0.3) ? chosen[0] : '';
    sides[side] = s.slice(0, chosen.index) + coefficient + 'x' + s.slice(chosen.index + chosen[0].length);
    if (chance(0.1)) sides[0] = `-${sides[0]}`;
    return `${sides[0]}=${sides[1]}`;
  }

  function withBlanks(text) {
    if (!chance(0.2)) return text;
    let out = chance(0.3) ? ' ' : '';
    for (const c of text) out += c + (chance(0.2) ? ' '.repeat(1 + below(2)) : '');
    return out;
  }

  // One to three small faults: a character gone, doubled, added, or two swapped,
  // a number put in parentheses, a group in a second pair, a half in parentheses,
  // signs and parentheses heaped up.
  function altered(text) {
    const chars = [...text];
    for (let edits = 1 + below(3); edits > 0; --edits) {
      const at = below(chars.length + 1);
      switch (below(9)) {
        case 0:
          chars.splice(at, 1);
          break;
        case 1:
          if (at < chars.length) chars.splice(at, 0, chars[at]);
          break;
        case 2:
          chars.splice(at, 0, pick(permitted));
          break;
        case 3:
          if (at + 1 < chars.length) [chars[at], chars[at + 1]] = [chars[at + 1], chars[at]];
          break;
        case 4: {
          const open = chars.indexOf('(', at);
          const close = open < 0 ? -1 : closing(chars, open);
          if (close > 0) {
            chars.splice(close, 0, ')');
            chars.splice(open, 0, '(');
          }
          break;
        }
        case 5: {
          let end = at;
          while (end < chars.length && /[0-9.x]/.test(chars[end])) ++end;
          if (end > at) {
            chars.splice(end, 0, ')');
            chars.splice(at, 0, '(', ...(chance(0.3) ? pick('+-') : ''));
          }
          break;
        }
        case 6: {
          const equals = chars.indexOf('=');
          if (equals < 0) break;
          if (chance(0.5)) chars.splice(equals, 0, ')'), chars.unshift('(');
          else chars.push(')'), chars.splice(equals + 1, 0, '(');
          break;
        }
        case 7:
          chars.splice(at, 0, ...pick(['(-(', '(--(', '(+-(', '-(-', ')(', ')+(', '(+-', '((']));
          break;
        default:
          chars.splice(at, 0, pick(operations));
      }
    }
    return chars.join('');
  }

  function closing(chars, open) {
    for (let depth = 0, i = open; i < chars.length; ++i) {
      if (chars[i] === '(') ++depth;
      else if (chars[i] === ')' && --depth === 0) return i;
    }
    return -1;
  }

  // Characters at random, mostly permitted ones, often with one "=" and one x among them.
  function mixture() {
    const length = chance(0.05) ? 40 + below(80) : below(16);
    const withOthers = chance(0.35);
    const chars = [];
    for (let i = 0; i < length; ++i) {
      const roll = next();
      if (roll < 0.08) chars.push(' ');
      else if (withOthers && roll < 0.16) chars.push(pick(others));
      else chars.push(pick(permitted.replace(/[x=]/g, '')));
    }
    if (chance(0.8)) chars.splice(below(chars.length + 1), 0, '=');
    if (chance(0.8)) chars.splice(below(chars.length + 1), 0, 'x');
    return chars.join('');
  }

  return { equation, altered, mixture, withBlanks, chance, pick };
}

// count entries, a quarter each: mixtures, equations written right (some with blanks),
// and equations with one to three faults, twice.
export function entries(count, seed = 20260101) {
  const g = generator(seed);
  const list = [];
  for (let i = 0; list.length < count; ++i) {
    switch (i % 4) {
      case 0:
        list.push(g.mixture());
        break;
      case 1:
        list.push(g.withBlanks(g.equation()));
        break;
      default:
        list.push(g.withBlanks(g.altered(g.equation())));
    }
  }
  return list;
}

// The longest entries the line holds, 32,767 characters.
export const longest = 32767;

// "(((x+1)+1)…+1)=2", right, nesting as deep as the length allows.
export function nested(length = longest) {
  const groups = Math.floor((length - 3) / 4);
  const text = `${'('.repeat(groups)}x${'+1)'.repeat(groups)}=2`;
  return text + '1'.repeat(length - text.length);
}

// "2·((x+1+1…+1))=5": the doubled parentheses at both ends, marked.
export function doubledParens(length = longest) {
  let text = '2·((x';
  text += '+1'.repeat(Math.floor((length - text.length - 4) / 2));
  if ((length - text.length - 4) % 2 === 1) text += '1';
  return `${text}))=5`;
}
