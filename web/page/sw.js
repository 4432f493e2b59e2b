// The game offline after one visit: one cache per build (BUILD, put above by stamp.py),
// filled whole when the build installs and the others dropped once it takes over. The
// page comes from the network while it answers, so a new build is picked up at once, and
// from this build's cache when it does not; every other file carries its content's hash
// in its name, so a page never meets a file of another build.
'use strict';
const CACHE = 'elevens-' + BUILD.version;
const kNetworkWaitMs = 4000;

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The page is the one file without a hash: it must be this build's.
    const page = await fetch('index.html', { cache: 'no-cache' });
    if (!page.ok || !(await page.clone().text()).includes(BUILD.version))
      throw new Error('the server holds another build than this worker');
    await cache.put('index.html', page);
    await cache.addAll(BUILD.files.filter(f => f !== 'index.html'));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('elevens-') && name !== CACHE) await caches.delete(name);
  })());
});

async function page(request) {
  const cached = () => caches.open(CACHE).then(c => c.match('index.html'));
  try {
    const answer = await Promise.race([
      fetch(request),
      new Promise((_, reject) => setTimeout(() => reject(new Error('no answer')), kNetworkWaitMs)),
    ]);
    if (!answer.ok) return (await cached()) || answer;
    // The server's page is another build: its worker takes over from this one.
    answer.clone().text().then(text => { if (!text.includes(BUILD.version)) self.registration.update(); });
    return answer;
  } catch (e) {
    const copy = await cached();
    if (copy) return copy;
    throw e;
  }
}

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then(hit => hit || fetch(request)));
});
