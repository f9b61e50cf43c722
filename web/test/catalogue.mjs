// Lirn's texts as the build makes them of po/: tools/texts.py's own reading, every key in
// every language, a text a language lacks in Bokmål. A test names a text by its key, so that
// it holds the page to the catalogue as the translations grow.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const top = path.join(path.dirname(fileURLToPath(import.meta.url)), '../..');
// CMake's python, which has Debian's polib.
const python = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
const run = spawnSync(python, ['-c', `
import json, sys
sys.path.insert(0, 'tools')
import texts
keys, comments, found, problems = texts.read('po')
json.dump(found, sys.stdout, ensure_ascii=False)
`], { cwd: top, encoding: 'utf8', maxBuffer: 1 << 26 });
if (run.status !== 0) throw new Error(`cannot read the catalogue in ${top}/po: ${run.error?.message ?? run.stderr}`);

// {nb: {key: text}, nn: {…}, en: {…}}
export const catalogue = JSON.parse(run.stdout);

// The text under key in language, each {name} given values[name], as the page fills them in.
export function say(language, key, values = {}) {
  const text = catalogue[language]?.[key];
  if (text === undefined) throw new Error(`the catalogue has no ${key} in ${language}`);
  return text.replace(/\{([a-z][a-z0-9_]*)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
}
