// The offline copy of the site, for a page served over http or https. Every file is cached
// on the first visit and served from the cache after that. tools/web.sh writes in the list
// of files, and a digest of them as the cache's name: a changed site is a changed worker,
// which the browser installs beside the old one; once it takes over, the old cache goes.
'use strict';

const cacheName = 'lirn-@VERSION@';
// The site's files, from web/site-files.txt; './' is index.html as a server gives it.
const files = [
  './',
  '@FILES@',
];

self.addEventListener('install', (event) => {
  // reload: past the HTTP cache, so that the new cache holds the new files.
  event.waitUntil(
    caches.open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('lirn-') && name !== cacheName).map((name) => caches.delete(name)),
      ))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(cacheName)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)),
  );
});
