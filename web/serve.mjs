// Serves a folder for the web game: the types a browser needs (wasm streaming compilation wants
// application/wasm, the manifest its own), each file compressed as the browser accepts (Brotli
// or gzip, made once per file version), and cache headers that have the browser check every
// file against its ETag, since the game's file names carry no version. Listens on loopback
// unless another address is asked for.
// `node web/serve.mjs DIR [PORT] [--host ADDRESS]`; port 0 picks a free one. The tests import
// serveFolder.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};
/** Already compressed: sent as they are. */
const packed = new Set(['.png']);

/** Each file's bytes, ETag and compressed forms, made again when the file changes. */
const versions = new Map();

async function fileVersion(file) {
  const info = await stat(file);
  const known = versions.get(file);
  if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) {
    return known;
  }
  const body = await readFile(file);
  const version = {
    mtimeMs: info.mtimeMs,
    size: info.size,
    body,
    etag: `W/"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`,
    encoded: new Map(),
  };
  versions.set(file, version);
  return version;
}

/** The encoding to send, by the request's Accept-Encoding: br, gzip or none. */
function chooseEncoding(accepted, extension) {
  if (packed.has(extension)) {
    return null;
  }
  const names = (accepted ?? '').split(',').map((part) => part.trim().split(';')[0]);
  if (names.includes('br')) {
    return 'br';
  }
  return names.includes('gzip') ? 'gzip' : null;
}

// Brotli's top quality takes seconds on the game's wasm for 10 % less; 9 takes a tenth of one.
function encode(version, encoding) {
  if (!version.encoded.has(encoding)) {
    version.encoded.set(encoding, encoding === 'br' ?
      brotliCompressSync(version.body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } }) :
      gzipSync(version.body, { level: 9 }));
  }
  return version.encoded.get(encoding);
}

/** Starts serving folder on host:port (loopback unless told), adding headers to each answer;
 * resolves to the server once it listens. */
export function serveFolder(folder, port = 0, headers = {}, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    let version;
    try {
      version = await fileVersion(file);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const extension = extname(file);
    const encoding = chooseEncoding(request.headers['accept-encoding'], extension);
    const answer = {
      'Content-Type': types[extension] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: version.etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
      ...headers,
    };
    if (request.headers['if-none-match'] === version.etag) {
      response.writeHead(304, answer).end();
      return;
    }
    const body = encoding ? encode(version, encoding) : version.body;
    if (encoding) {
      answer['Content-Encoding'] = encoding;
    }
    answer['Content-Length'] = body.length;
    response.writeHead(200, answer);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

/** The addresses a phone on the same network could reach host by. */
function reachableAddresses(host) {
  if (host !== '0.0.0.0' && host !== '::') {
    return [host];
  }
  return Object.values(networkInterfaces()).flat()
    .filter((entry) => entry.family === 'IPv4' && !entry.internal)
    .map((entry) => entry.address);
}

function parseArguments(args) {
  const options = { folder: 'build/web', port: 8080, host: '127.0.0.1' };
  const positional = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host') {
      if (i + 1 >= args.length) {
        throw new Error('--host needs an address (0.0.0.0 for every network)');
      }
      options.host = args[++i];
    } else {
      positional.push(args[i]);
    }
  }
  if (positional[0] !== undefined) {
    options.folder = positional[0];
  }
  if (positional[1] !== undefined) {
    options.port = Number(positional[1]);
    if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
      throw new Error(`port "${positional[1]}": expected a whole number from 0 to 65535`);
    }
  }
  return options;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(2);
  }
  const server = await serveFolder(options.folder, options.port, {}, options.host);
  const port = server.address().port;
  for (const address of reachableAddresses(options.host)) {
    const shown = address.includes(':') ? `[${address}]` : address;
    console.log(`serving ${options.folder} on http://${shown}:${port}/`);
  }
}
