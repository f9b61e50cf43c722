// The offline copy of the site, for a page served over http or https. Every file is cached
// on the first visit and served from the cache after that. tools/web.sh puts a digest of
// the site's files into the cache's name, so a changed site is a changed worker: the
// browser installs it beside the old one, and once it takes over the old cache goes.
'use strict';

const cacheName = 'lirn-@VERSION@';
const files = [
  './',
  'index.html',
  'lirn.css',
  'lirn.js',
  'checker.js',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
  'icon-maskable-192.png',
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
