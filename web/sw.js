// The page's service worker: keeps the page, its scripts and the program, so that the game,
// once loaded, starts again without a network (from a home screen, for instance). Each request
// goes to the network first, which keeps the copies fresh, and to the copies when it fails.
'use strict';

var CACHE = 'tessal-page';
var FILES = [
  './',
  'index.html',
  'style.css',
  'keys.js',
  'page.js',
  'tessal.js',
  'tessal.wasm',
  'manifest.webmanifest',
  'icon.svg',
];

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches
      .open(CACHE)
      .then(function (cache) {
        return cache.addAll(FILES);
      })
      .then(function () {
        return self.skipWaiting();
      }),
  );
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then(function (response) {
        if (response.ok) {
          var copy = response.clone();
          caches.open(CACHE).then(function (cache) {
            cache.put(request, copy);
          });
        }
        return response;
      })
      .catch(function () {
        // The address's query (?seed=N, ?puzzle=N) picks the puzzles, not the file.
        return caches.match(request, { ignoreSearch: true }).then(function (copy) {
          return copy || Promise.reject(new Error('not kept for offline play: ' + request.url));
        });
      }),
  );
});
