// Renders the page as a user sees it at 96 dpi: the main window after a failing check,
// its marks under the entry, and an About box over it.
//   node web/screenshot.mjs [SITE] [PNG]      (tools/web.sh screenshot does this)
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch, openPage, setEntry, siteDir } from './test/browser.mjs';

const site = path.resolve(process.argv[2] || siteDir);
const output = path.resolve(process.argv[3] || 'docs/web.png');

const browser = await launch();
try {
  // As wide as the window, and tall enough for an About box below its middle.
  const page = await openPage(browser, { url: pathToFileURL(path.join(site, 'index.html')).href, width: 860, height: 300 });
  await setEntry(page, '2·((x+3))=10');
  await page.click('#Button1');
  await page.keyboard.press('Enter');
  await page.click('#Button20');
  await page.mouse.move(855, 295);  // no hover on any button
  await page.screenshot({ path: output });
  console.log(`${output}: the window with the marks of "2·((x+3))=10", and an About box`);
} finally {
  await browser.close();
}
