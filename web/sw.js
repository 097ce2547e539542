// Keeps the game's files, so that it starts without a network after the first visit. The
// cache's name changes with every build (scripts/web.sh writes it), which replaces the files.
const CACHE = 'tessera-@VERSION@';
const FILES = ['./', 'index.html', 'tessera.js', 'tessera.wasm', 'tessera.data', 'tessera-zh.js',
               'tessera-zh.data', 'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first, the network for what it lacks; a page's address is looked up without its
// query, which only says what to play.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(async (c) => {
    const hit = await c.match(event.request, { ignoreSearch: true });
    return hit || fetch(event.request);
  }));
});
