// Plays the game offline: keeps every file of one version of the game in a cache of that
// version's own and answers the page from it. scripts/build-web writes the version and each
// file's SHA-256 in place of the two markers below. A new version is cached whole, every file
// checked against its hash, before it takes over, and it takes over only once no page of the
// old one is open, so a page never mixes files of two versions.
const version = '@VERSION@';
const files = @FILES@;
const cacheName = `hopstack-${version}`;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function cacheVersion() {
  const cache = await caches.open(cacheName);
  for (const [name, hash] of Object.entries(files)) {
    // Checked with the server, so the files the page just downloaded come from the browser's
    // cache, not down the network a second time.
    const response = await fetch(name, { cache: 'no-cache' });
    if (!response.ok) {
      throw new Error(`${name}: HTTP ${response.status}`);
    }
    // A server halfway through an update sends some files of the next version: start over
    // on the next visit rather than keep a mix.
    if (await sha256(await response.clone().arrayBuffer()) !== hash) {
      throw new Error(`${name} is not the file of version ${version}`);
    }
    await cache.put(name, response);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(cacheVersion().catch(async (error) => {
    await caches.delete(cacheName);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('hopstack-') && name !== cacheName) {
        await caches.delete(name);
      }
    }
    // The first visit's page came from the network as this same version: it may use it now.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) {
    return;
  }
  const scope = new URL(self.registration.scope);
  let name = url.pathname.slice(scope.pathname.length);
  if (event.request.mode === 'navigate' || name === '') {
    name = 'index.html';
  }
  if (!(name in files)) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(name)) ?? fetch(event.request);
  })());
});
