// SPDX-License-Identifier: GPL-2.0-or-later
// The page's service worker: after one visit the page, the three programs
// and the disks load from the browser's cache, with or without the network.
//
// build/offline_files.js (written by tools/build_web.sh) names the version
// of the build and its files. Each version has a cache of its own,
// "korvanto-VERSION", filled whole before the version is used; the first
// version takes over at once, a later one waits until the page asks for it
// ("Use the new version") or no page of the old one is open any more, and
// then the caches of older versions are deleted. A file the page fetches
// that the list does not name (a disk fetched later on, say) is kept in the
// same cache the first time it is fetched.
/* global korvOffline */
importScripts('build/offline_files.js');

var prefix = 'korvanto-';
var cacheName = prefix + korvOffline.version;

function here(path) {
  return new URL(path, self.registration.scope).href;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    // Past the browser's HTTP cache: a copy it still holds as fresh may be
    // the old version's, and one build's .js must never meet another's .wasm.
    return cache.addAll(korvOffline.files.map(function (path) {
      return new Request(here(path), { cache: 'reload' });
    }));
  }).then(function () {
    // The first version has nothing to replace.
    if (!self.registration.active) return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(prefix) === 0 && name !== cacheName;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'use-new-version') event.waitUntil(self.skipWaiting());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Every address of the page (?program=quizmake, #qst=...) is the one page.
  var key = request.mode === 'navigate' ? here('index.html') : request;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(key).then(function (kept) {
      if (kept) return kept;
      return fetch(request).then(function (response) {
        if (response.ok && response.type === 'basic' && request.mode !== 'navigate') cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
