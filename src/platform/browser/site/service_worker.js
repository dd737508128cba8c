// The site kept for play without the network: every file of the site is
// cached when the worker installs, and each request goes to the server
// first, its answer kept for next time, or to the cache when the server
// cannot be reached. So a page online always has the version served, and a
// page offline the last one seen. When a program's binary arrives changed
// from the one cached, the pages are told that a new version was loaded.
"use strict";

const CACHE = "quorvel-site";
const SITE_FILES = ["./", "index.html", "install.html", "page.js", "quorvel.js", "quorvel.wasm", "install.js", "install.wasm", "icon.svg", "icon-192.png", "icon-512.png",
  "icon-maskable.png", "manifest.webmanifest", "NOTICE"];
const BINARIES = /\/(quorvel|install)\.wasm$/;

self.addEventListener("install", (event) => {
  // A file that cannot be fetched now is cached at its first request.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(SITE_FILES.map((name) => cache.add(name).catch(() => {}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

async function sameBytes(first, second) {
  const [a, b] = await Promise.all([first.arrayBuffer(), second.arrayBuffer()]).then(
    (buffers) => buffers.map((buffer) => new Uint8Array(buffer)));
  return a.length === b.length && a.every((byte, at) => byte === b[at]);
}

async function tellPages(text) {
  for (const client of await self.clients.matchAll({ includeUncontrolled: true })) client.postMessage({ updated: text });
}

async function answer(request) {
  const cache = await caches.open(CACHE).catch(() => null);
  if (cache === null) return fetch(request);
  let response;
  try {
    // Asked of the server again each time, past the browser's own cache.
    response = await fetch(request.mode === "navigate" ? request : new Request(request, { cache: "no-cache" }));
  } catch (offline) {
    const cached = await cache.match(request, { ignoreSearch: true });
    if (cached) return cached;
    throw offline;
  }
  if (response.ok) {
    // A cache the browser cannot fill (its storage full) costs only the
    // play offline, never the answer.
    try {
      const kept = response.clone();
      const previous = BINARIES.test(new URL(request.url).pathname) ? await cache.match(request) : undefined;
      await cache.put(request, kept.clone());
      if (previous && !(await sameBytes(previous, kept))) tellPages("A new version of Quorvel was loaded.");
    } catch (full) {
      // Served all the same.
    }
  }
  return response;
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(answer(event.request));
});
