// The page's service worker: keeps the page, its scripts and the program, so that the game,
// once loaded, starts again without a network (from a home screen, for instance). Each request
// goes to the network first, which keeps the copies fresh, and to the copies when it fails. Each
// file is kept once, under its own name: the address's query (?seed=N, ?puzzle=N) picks the
// puzzles, not the file, so every address of the page shares one copy of it.
'use strict';

// The copies' cache; a new name for each change to what is kept or how. Caches of this page with
// another name are the copies of an older worker and go when this one takes over.
var PREFIX = 'tessal-page';
var CACHE = PREFIX + '-2';
var PAGE = 'index.html';
var FILES = [
  PAGE,
  'style.css',
  'keys.js',
  'address.js',
  'layout.js',
  'reader.js',
  'page.js',
  'record.js',
  'tessal.js',
  'tessal.wasm',
  'manifest.webmanifest',
  'icon.svg',
];

var scope = new URL(self.registration ? self.registration.scope : './', self.location.href);
var KEPT = FILES.map(function (file) {
  return new URL(file, scope).href;
});

// The name a request's file is kept under: the page for the folder's own address, the file's
// address without its query otherwise; null for anything that is not one of the page's files.
function keyOf(request) {
  var url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (url.href === scope.href) url = new URL(PAGE, scope);
  return KEPT.indexOf(url.href) >= 0 ? url.href : null;
}

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches
      .open(CACHE)
      .then(function (cache) {
        return cache.addAll(KEPT);
      })
      .then(function () {
        return self.skipWaiting();
      }),
  );
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        return Promise.all(
          names
            .filter(function (name) {
              return name !== CACHE && name.indexOf(PREFIX) === 0;
            })
            .map(function (name) {
              return caches.delete(name);
            }),
        );
      })
      .then(function () {
        return self.clients.claim();
      }),
  );
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var key = keyOf(request);
  if (key === null) return;
  event.respondWith(
    fetch(request)
      .then(function (response) {
        if (response.ok) {
          var copy = response.clone();
          caches.open(CACHE).then(function (cache) {
            cache.put(key, copy);
          });
        }
        return response;
      })
      .catch(function () {
        return caches.match(key, { cacheName: CACHE }).then(function (copy) {
          return copy || Promise.reject(new Error('not kept for offline play: ' + request.url));
        });
      }),
  );
});
