// SPDX-License-Identifier: GPL-2.0-or-later
// The web page's icons (web/icons/icon-192.png, icon-512.png), made from the
// game's title picture as the game's own picture code draws it (korvtool
// show): the 320x200 screen at the CGA's 4:3, on a square of the picture's
// background colour. The icons are committed; run this again when the
// title picture changes:
//
//   node tools/web/make_icons.mjs [KORVTOOL]      (default build/korvtool)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const korvtool = process.argv[2] || path.join(root, 'build', 'korvtool');
const out = path.join(root, 'web', 'icons');

// An 8-bit RGB or RGBA PNG without interlacing (what korvtool writes) as RGB rows.
function readPng(file) {
  const data = fs.readFileSync(file);
  let offset = 8;
  let width = 0, height = 0, channels = 3;
  const idat = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('latin1', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error(`${file}: not 8-bit RGB`);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 0xFF;
    }
    for (let x = 0; x < width; x++) line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    previous = line;
  }
  return { width, height, pixels };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

function writePng(file, { width, height, pixels }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const raw = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; y++) pixels.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
  fs.writeFileSync(file, png);
}

// The picture scaled to w x h by averaging the source area under each pixel.
function resample(src, w, h) {
  const pixels = Buffer.alloc(w * h * 3);
  const sx = src.width / w, sy = src.height / h;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const sum = [0, 0, 0];
      let weight = 0;
      for (let v = Math.floor(y * sy); v < Math.ceil((y + 1) * sy); v++) {
        const wy = Math.min(v + 1, (y + 1) * sy) - Math.max(v, y * sy);
        for (let u = Math.floor(x * sx); u < Math.ceil((x + 1) * sx); u++) {
          const wx = Math.min(u + 1, (x + 1) * sx) - Math.max(u, x * sx);
          const i = (v * src.width + u) * 3;
          for (let c = 0; c < 3; c++) sum[c] += src.pixels[i + c] * wx * wy;
          weight += wx * wy;
        }
      }
      for (let c = 0; c < 3; c++) pixels[(y * w + x) * 3 + c] = Math.round(sum[c] / weight);
    }
  }
  return { width: w, height: h, pixels };
}

function icon(title, size) {
  const picture = resample(title, size, Math.round(size * 3 / 4));
  const pixels = Buffer.alloc(size * size * 3);
  for (let i = 0; i < size * size; i++) title.pixels.copy(pixels, i * 3, 0, 3);
  const top = Math.floor((size - picture.height) / 2);
  picture.pixels.copy(pixels, top * size * 3);
  return { width: size, height: size, pixels };
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'korvanto-icons-'));
try {
  const titlePng = path.join(scratch, 'title.png');
  execFileSync(korvtool, ['show', path.join(root, 'data', 'master', 'car.pic'), titlePng, '--packed', '--colours', '24,1']);
  const title = readPng(titlePng);
  fs.mkdirSync(out, { recursive: true });
  for (const size of [192, 512]) {
    const file = path.join(out, `icon-${size}.png`);
    writePng(file, icon(title, size));
    console.log(`make_icons: ${path.relative(root, file)}`);
  }
} finally {
  fs.rmSync(scratch, { recursive: true, force: true });
}
