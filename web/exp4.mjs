import { launch, openPage, setEntry } from './test/browser.mjs';
const browser = await launch();
for (const [w, h, name] of [[390, 844, 'phone'], [320, 568, 'small'], [820, 1180, 'tablet']]) {
  const page = await openPage(browser);
  await page.setViewport({ width: w, height: h, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await setEntry(page, 'x=(5)');
  await page.click('#Button1');
  await page.screenshot({ path: `/tmp/phone-${name}-box.png` });
  await page.keyboard.press('Enter');
  await page.screenshot({ path: `/tmp/phone-${name}.png`, fullPage: true });
  console.log(name, await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth, visualViewport.scale]));
  await page.close();
}
await browser.close();
