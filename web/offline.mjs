// Makes a built web game installable and playable offline: draws its home-screen icons, writes
// its web app manifest, and writes the service worker (web/sw.js) with the version and SHA-256
// of every file. `node web/offline.mjs build/web`; scripts/build-web runs it last.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { deflateSync } from 'node:zlib';

const background = [0x14, 0x14, 0x1c];
const themeColour = '#14141c';
// The icon is a short tower of the game's blocks, wide at the foot, each a colour of its own.
const blocks = [
  { width: 0.62, colour: [0x3d, 0x8b, 0xf2] },
  { width: 0.54, colour: [0x4c, 0xc9, 0x8f] },
  { width: 0.46, colour: [0xf2, 0xb3, 0x3d] },
  { width: 0.38, colour: [0xe8, 0x5d, 0x75] },
];

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) {
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) {
    c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  }
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

/** The icon as an RGB PNG of size x size pixels. */
export function drawIcon(size) {
  const rows = [];
  const blockHeight = 0.13;
  const foot = 0.78;
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 3);
    const fy = (y + 0.5) / size;
    const index = Math.floor((foot - fy) / blockHeight);
    const inBlock = fy <= foot && index < blocks.length &&
      (foot - fy) - index * blockHeight > 0.012;
    for (let x = 0; x < size; ++x) {
      const fx = (x + 0.5) / size;
      const colour = inBlock && Math.abs(fx - 0.5) <= blocks[index].width / 2 ?
        blocks[index].colour : background;
      row.set(colour, 1 + x * 3);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const manifest = {
  name: 'hopstack',
  short_name: 'hopstack',
  description: 'Stack blocks with one finger, then lead your army up them.',
  start_url: './',
  scope: './',
  display: 'standalone',
  orientation: 'portrait',
  background_color: themeColour,
  theme_color: themeColour,
  icons: [192, 512].map((size) => ({
    src: `icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any',
  })),
};

/** Writes the icons, the manifest and the service worker into folder. */
export function makeOffline(folder) {
  for (const size of [192, 512]) {
    writeFileSync(join(folder, `icon-${size}.png`), drawIcon(size));
  }
  writeFileSync(join(folder, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);
  const files = {};
  for (const name of readdirSync(folder).sort()) {
    if (name !== 'sw.js') {
      files[name] = createHash('sha256').update(readFileSync(join(folder, name))).digest('hex');
    }
  }
  const version = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  const template = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'sw.js'), 'utf8');
  writeFileSync(join(folder, 'sw.js'), template.replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(files, null, 2)));
  return version;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const folder = process.argv[2] ?? 'build/web';
  console.log(`offline version ${makeOffline(folder)} in ${folder}`);
}
