// scripts/serve-web's server (web/serve.mjs): compressed answers of the right types, cache
// headers the browser revalidates with, loopback unless another address is asked for.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { serveFolder } from '../serve.mjs';

const servePath = join(dirname(fileURLToPath(import.meta.url)), '..', 'serve.mjs');
const scene = JSON.stringify({ name: 'Main', objects: Array(200).fill({ name: 'Block' }) });
let folder;
let server;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'hopstack-serve-'));
  writeFileSync(join(folder, 'index.html'), '<!doctype html><title>hopstack</title>');
  writeFileSync(join(folder, 'scene.json'), scene);
  writeFileSync(join(folder, 'hopstack.wasm'), Buffer.alloc(4096, 7));
  writeFileSync(join(folder, 'manifest.webmanifest'), '{"name": "hopstack"}');
  server = await serveFolder(folder, 0);
});

after(async () => {
  await new Promise((done) => server?.close(done) ?? done());
  rmSync(folder, { recursive: true, force: true });
});

function get(path, headers = {}, port = server.address().port, host = '127.0.0.1') {
  return new Promise((done, fail) => {
    request({ host, port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });
}

test('each file comes compressed as the browser accepts, with its type', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br', unpack: brotliDecompressSync },
    { accept: 'gzip', encoding: 'gzip', unpack: gunzipSync },
    { accept: '', encoding: undefined, unpack: (body) => body },
  ];
  for (const { accept, encoding, unpack } of cases) {
    const answer = await get('/scene.json', { 'Accept-Encoding': accept });
    assert.equal(answer.status, 200);
    assert.equal(answer.headers['content-encoding'], encoding, accept);
    assert.equal(unpack(answer.body).toString(), scene);
    assert.equal(answer.headers.vary, 'Accept-Encoding');
    if (encoding) {
      assert.ok(answer.body.length < scene.length / 4, `${encoding}: ${answer.body.length} B`);
    }
  }
  const types = {
    '/': 'text/html; charset=utf-8',
    '/hopstack.wasm': 'application/wasm',
    '/manifest.webmanifest': 'application/manifest+json; charset=utf-8',
  };
  for (const [path, type] of Object.entries(types)) {
    assert.equal((await get(path)).headers['content-type'], type, path);
  }
});

test('the browser revalidates every file and hears 304 while it is unchanged', async () => {
  const first = await get('/scene.json');
  assert.equal(first.headers['cache-control'], 'no-cache');
  assert.ok(first.headers.etag);
  const again = await get('/scene.json', { 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  writeFileSync(join(folder, 'scene.json'), `${scene} `);
  const changed = await get('/scene.json', { 'If-None-Match': first.headers.etag });
  assert.equal(changed.status, 200);
  assert.notEqual(changed.headers.etag, first.headers.etag);
});

test('nothing outside the folder is served, and a missing file is a 404', async () => {
  assert.equal((await get('/../../etc/passwd')).status, 404);
  assert.equal((await get('/..%2f..%2f..%2fetc%2fpasswd')).status, 403);
  assert.equal((await get('/nothing.js')).status, 404);
});

/** Starts `node web/serve.mjs folder 0 ...args` and resolves to the lines it prints first. */
function startCommand(args) {
  const child = spawn(process.execPath, [servePath, folder, '0', ...args]);
  return new Promise((done, fail) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        done({ child, text });
      }
    });
    child.on('error', fail);
  });
}

test('the command listens on loopback unless --host names another address', async () => {
  const loopback = await startCommand([]);
  try {
    assert.match(loopback.text, /^serving .* on http:\/\/127\.0\.0\.1:\d+\/$/m);
  } finally {
    loopback.child.kill();
  }
  // Another loopback address stands in for a network one: only it answers.
  const other = await startCommand(['--host', '127.0.0.2']);
  try {
    const port = Number(/:(\d+)\//.exec(other.text)[1]);
    assert.match(other.text, /http:\/\/127\.0\.0\.2:/);
    assert.equal((await get('/', {}, port, '127.0.0.2')).status, 200);
    await assert.rejects(get('/', {}, port, '127.0.0.1'));
  } finally {
    other.child.kill();
  }
});
