// The page's service worker: it keeps the files of one build of the site together in one cache,
// so that after a first visit the page starts without the network, and an update replaces them
// all at once. web/make_site writes this build's name and its files in.
'use strict';

const BUILD = '@VENDREL_BUILD@';
const FILES = @VENDREL_FILES@;
const CACHE = 'vendrel-' + BUILD;

// A new build's files, all of them or none: any that fails to come leaves the cache unmade and
// the build before in charge. The page must be the one of this build (a site updated meanwhile
// would pair it with other files).
async function fillCache()
{
    const cache = await caches.open(CACHE);
    try {
        const responses = await Promise.all(FILES.map(async file => {
            const response = await fetch(file, { cache: 'no-cache' });
            if (!response.ok)
                throw new Error(`${file}: ${response.status}`);
            return [file, response];
        }));
        const page = responses.find(([file]) => file === 'index.html')[1];
        if (!(await page.clone().text()).includes(`content="${BUILD}"`))
            throw new Error('index.html is of another build');
        await Promise.all(responses.map(([file, response]) => cache.put(file, response)));
    } catch (error) {
        await caches.delete(CACHE);
        throw error;
    }
}

self.addEventListener('install', event => {
    event.waitUntil(fillCache().then(() => self.skipWaiting()));
});

// The new build in charge: the caches of the builds before go.
self.addEventListener('activate', event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('vendrel-') && name !== CACHE)
                await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

// A page (a navigation) from the network when it answers, so that a reload shows a new build at
// once (its files come from the network too, under their own names); else from the cache, the
// window's page for any address the cache lacks ("./" among them). Every other file from the
// cache when it is there.
async function answer(request)
{
    const cache = await caches.open(CACHE);
    if (request.mode === 'navigate') {
        try {
            const response = await fetch(request.url, { cache: 'no-cache' });
            if (response.ok)
                return response;
        } catch (error) {
            // No network: the cached page below.
        }
        const cached = (await cache.match(request, { ignoreSearch: true })) ||
            (await cache.match('index.html'));
        return cached || fetch(request);
    }
    return (await cache.match(request)) || fetch(request);
}

self.addEventListener('fetch', event => {
    const url = new URL(event.request.url);
    if (event.request.method === 'GET' && url.origin === self.location.origin)
        event.respondWith(answer(event.request));
});
