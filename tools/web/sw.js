// The page's service worker (BUILD, above, is written by hash_names.py):
// keeps the first visit's files for this build, and every later level's
// files once fetched, so the game opens and plays offline. The files are
// named by their content, so a kept copy is never stale. A new build's worker
// waits until every page of the old one has closed: the update takes effect
// at the next start, never in the middle of a race.
'use strict';
const SHELL_CACHE = 'gravehill-' + BUILD.version;
const LATER_CACHE = 'gravehill-later';

// Fetched past the browser's own cache: a host that lets it keep index.html
// would otherwise hand the new worker the old build's page, which names
// files this worker does not keep.
self.addEventListener('install', (event) => {
  const fresh = BUILD.shell.map((url) => new Request(url, { cache: 'reload' }));
  event.waitUntil(caches.open(SHELL_CACHE).then((cache) => cache.addAll(fresh)));
});

// The old builds' files go; the later levels stay (a new build names the
// files it changed anew, and the page fetches only the names it lists).
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('gravehill-') && n !== SHELL_CACHE && n !== LATER_CACHE)
      .map((n) => caches.delete(n)))));
});

async function keptOrFetched(request, cacheName) {
  const cache = await caches.open(cacheName);
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) await cache.put(request, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page itself, whatever its options (?scene=...), from this build.
  if (request.mode === 'navigate') {
    event.respondWith(caches.open(SHELL_CACHE).then((cache) => cache.match('./'))
      .then((kept) => kept || fetch(request)));
    return;
  }
  const path = url.pathname.slice(new URL(self.registration.scope).pathname.length);
  if (path.startsWith('later/')) {
    event.respondWith(keptOrFetched(request, LATER_CACHE));
    return;
  }
  if (BUILD.shell.includes(path)) event.respondWith(keptOrFetched(request, SHELL_CACHE));
});
