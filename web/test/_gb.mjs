import { launch, openPage } from './browser.mjs';
import { entries } from './entries.mjs';
const browser = await launch();
const page = await openPage(browser);
const list = entries(10000);
const r = await page.evaluate((list) => {
  const c = LirnChecker();
  const time = (f) => { const t0 = performance.now(); f(); return performance.now() - t0; };
  const out = {};
  out.all = time(() => { for (const e of list) c.check(e); });
  out.right = time(() => { for (let i = 0; i < 10000; ++i) c.check('2·(x+3)=10'); });
  out.r18mend = time(() => { for (let i = 0; i < 10000; ++i) c.check('12x+3=27'); });
  out.r21nomend = time(() => { for (let i = 0; i < 10000; ++i) c.check('2·3:4=x'); });
  return out;
}, list);
console.log(r);
await browser.close();
