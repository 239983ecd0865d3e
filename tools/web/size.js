// Prints what a first visit downloads: each file of the page and their total,
// as stored and as gzip sends them.
//   node tools/web/size.js build/web
'use strict';
const fs = require('fs');
const path = require('path');

const dir = process.argv[2];
// The game's files are named by their content (gravehill.<hash>.wasm).
const files = ['index.html'].concat(
  ['js', 'wasm', 'data'].map((ext) => fs.readdirSync(dir).find((f) => /^gravehill\.[0-9a-f]+\./.test(f) && f.endsWith('.' + ext))),
  ['icon.svg', 'icon-192.png', 'icon-512.png', 'manifest.webmanifest', 'sw.js']);
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
let raw = 0, packed = 0;
for (const f of files) {
  const size = fs.statSync(path.join(dir, f)).size;
  const gz = fs.statSync(path.join(dir, f + '.gz')).size;
  raw += size;
  packed += gz;
  console.log(`  ${f.padEnd(30)} ${mb(size).padStart(9)}  gzipped ${mb(gz).padStart(9)}`);
}
console.log(`web: first download ${mb(packed)} gzipped (${mb(raw)} as stored) in ${dir}`);

// The later levels, each fetched when first played.
let laterRaw = 0, laterPacked = 0, count = 0;
const walk = (d) => {
  for (const e of fs.readdirSync(d, { withFileTypes: true })) {
    const p = path.join(d, e.name);
    if (e.isDirectory()) walk(p);
    else if (!e.name.endsWith('.gz')) {
      laterRaw += fs.statSync(p).size;
      laterPacked += fs.statSync(p + '.gz').size;
      ++count;
    }
  }
};
if (fs.existsSync(path.join(dir, 'later'))) walk(path.join(dir, 'later'));
console.log(`web: later levels ${mb(laterPacked)} gzipped (${mb(laterRaw)} as stored) in ${count} files, fetched when played`);
