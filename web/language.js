// The language of the pages' own texts: the one chosen in the Language control and kept,
// else the browser's first that Lirn speaks, else Bokmål. The rules' messages are the same
// in every language; texts.js, made from the catalogue in po/, holds the rest.
(function (window) {
  'use strict';

  const Lirn = (window.Lirn = window.Lirn || {});
  const STORED = 'lirn-language';
  const SPOKEN = ['nb', 'nn', 'en'];
  const listeners = [];

  // nn, nn-NO → nn; nb, nb-NO, no, no-NO → nb; en, en-GB → en; anything else none. Nynorsk
  // is matched before a tag is cut at its dash, so that nn-NO cannot fall back to no.
  function ofTag(tag) {
    const lowered = String(tag || '').toLowerCase();
    const language = lowered.split(/[-_]/)[0];
    if (language === 'nn') return 'nn';
    if (language === 'nb' || language === 'no') return 'nb';
    if (language === 'en') return 'en';
    return null;
  }

  function stored() {
    try {
      const value = window.localStorage.getItem(STORED);
      return SPOKEN.includes(value) ? value : null;
    } catch (error) {
      return null;  // storage refused, as in a private window of some browsers
    }
  }

  function fromBrowser() {
    const tags = window.navigator.languages && window.navigator.languages.length ? window.navigator.languages : [window.navigator.language];
    for (const tag of tags) {
      const language = ofTag(tag);
      if (language) return language;
    }
    return 'nb';
  }

  let current = stored() || fromBrowser();

  // The text under key in the current language, with each {name} given values[name].
  function text(key, values) {
    const catalogue = Lirn.catalogue || {};
    let said = (catalogue[current] && catalogue[current][key]) ?? (catalogue.nb && catalogue.nb[key]) ?? key;
    if (values) said = said.replace(/\{([a-z][a-z0-9_]*)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
    return said;
  }

  // Every element under root that names a key: data-text for its text, data-text-<attribute>
  // (data-text-aria-label, data-text-title, data-text-placeholder) for an attribute's. A key
  // the catalogue lacks (texts.js missing, or older than the page) leaves the page's Bokmål.
  function apply(root) {
    document.documentElement.lang = current;
    const known = (key) => Boolean(Lirn.catalogue && Lirn.catalogue.nb && key in Lirn.catalogue.nb);
    for (const element of root.querySelectorAll('*')) {
      for (const name of element.getAttributeNames()) {
        if (!name.startsWith('data-text') || !known(element.getAttribute(name))) continue;
        const said = text(element.getAttribute(name));
        if (name === 'data-text') {
          if (element.textContent !== said) element.textContent = said;
        } else if (name.startsWith('data-text-')) {
          element.setAttribute(name.slice('data-text-'.length), said);
        }
      }
    }
  }

  function choose(language, keep = true) {
    if (!SPOKEN.includes(language)) return;
    current = language;
    if (keep) {
      try {
        window.localStorage.setItem(STORED, language);
      } catch (error) {
        // kept for this page only
      }
    }
    apply(document);
    for (const listener of listeners) listener(language);
  }

  // The other page, open in another tab, chose: follow it.
  window.addEventListener('storage', (event) => {
    if (event.key === STORED && SPOKEN.includes(event.newValue) && event.newValue !== current) choose(event.newValue, false);
  });

  Lirn.language = {
    get current() {
      return current;
    },
    spoken: SPOKEN,
    ofTag,
    text,
    apply,
    choose,
    onChange(listener) {
      listeners.push(listener);
    },
  };
  // A deferred script runs once the page is parsed: its texts are in the language from the start.
  apply(document);
})(window);
