// Renders the page as a user sees it: at 96 dpi the main window after a failing check, its
// marks under the entry, and an About box over it; on a phone and on a tablet the reflowed
// page after a check, with the marks and the explanation under the window.
//   node web/screenshot.mjs [SITE] [PNG]      (tools/web.sh screenshot does this)
// The phone's and the tablet's go beside PNG, as web-phone.png and web-tablet.png.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch, openPage, setEntry } from './test/browser.mjs';

const site = path.resolve(process.argv[2] || siteDir());
const output = path.resolve(process.argv[3] || 'docs/web.png');
const url = pathToFileURL(path.join(site, 'index.html')).href;

function siteDir() {
  return path.join(path.dirname(new URL(import.meta.url).pathname), '../build-web/site');
}

const browser = await launch();
try {
  // As wide as the window, and tall enough for an About box below its middle.
  const page = await openPage(browser, { url, width: 860, height: 300 });
  await setEntry(page, '2·((x+3))=10');
  await page.click('#Button1');
  await page.keyboard.press('Enter');
  await page.click('#Button20');
  await page.mouse.move(855, 295);  // no hover on any button
  await page.screenshot({ path: output });
  console.log(`${output}: the window with the marks of "2·((x+3))=10", and an About box`);

  for (const [name, viewport, text] of [
    ['web-phone.png', { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, '12x+3=27'],
    ['web-tablet.png', { width: 820, height: 1180, deviceScaleFactor: 1, isMobile: true, hasTouch: true }, '3·((x+1))=12'],
  ]) {
    const device = await openPage(browser, { url, viewport });
    await setEntry(device, text);
    await device.tap('#Button1');
    await device.tap('#Feilmelding [data-name="OK"]');
    const file = path.join(path.dirname(output), name);
    await device.screenshot({ path: file });
    console.log(`${file}: ${viewport.width} × ${viewport.height} at DPR ${viewport.deviceScaleFactor}, the marks and the explanation of "${text}"`);
  }
} finally {
  await browser.close();
}
