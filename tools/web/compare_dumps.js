// Compares the dump of a run of the node build with the desktop build's dump of
// the same run: scene, frame, time scale, saved store, every object's path,
// flags, text and race state the same, an endless road's seed and chunks the
// same; positions within 1 cm.
//   node tools/web/compare_dumps.js desktop.json node.json
'use strict';
const fs = require('fs');

const TOLERANCE = 0.01;  // metres
const files = process.argv.slice(2);
const [desktop, browser] = files.map((f) => JSON.parse(fs.readFileSync(f, 'utf8')));
const faults = [];
const same = (what, a, b) => {
  if (JSON.stringify(a) !== JSON.stringify(b)) faults.push(`${what}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
};

for (const key of ['scene', 'frame', 'timeScale', 'store']) same(key, desktop[key], browser[key]);
same('object count', desktop.objects.length, browser.objects.length);
let worst = 0;
const count = Math.min(desktop.objects.length, browser.objects.length);
for (let i = 0; i < count; ++i) {
  const a = desktop.objects[i], b = browser.objects[i];
  same(`object ${i} path`, a.path, b.path);
  for (const key of ['tag', 'active', 'live', 'text']) same(`${a.path} ${key}`, a[key], b[key]);
  const manager = (o) => (o.components.GameManager ? o.components.GameManager.state : undefined);
  same(`${a.path} race state`, manager(a), manager(b));
  const road = (o) => {
    const r = o.components.RoadStreamer;
    return r ? [r.roadSeed, r.firstChunk, r.nextChunk] : undefined;
  };
  same(`${a.path} road`, road(a), road(b));
  const off = Math.hypot(...a.position.map((v, k) => v - b.position[k]));
  worst = Math.max(worst, off);
  if (!(off <= TOLERANCE)) faults.push(`${a.path}: position ${a.position} vs ${b.position} (${off.toFixed(4)} m apart)`);
}
const car = desktop.objects.find((o) => o.tag === 'Car');
const road = desktop.objects.find((o) => o.components.RoadStreamer);
const roadText = road ? `, road seed ${road.components.RoadStreamer.roadSeed} to chunk ${road.components.RoadStreamer.nextChunk}` : '';
console.log(`compare: scene ${desktop.scene}, frame ${desktop.frame}, ${count} objects, ` +
            `car at x = ${car ? car.position[0].toFixed(2) : '?'}${roadText}, positions at most ${(worst * 1000).toFixed(2)} mm apart`);
if (faults.length) {
  console.log(faults.slice(0, 30).join('\n'));
  console.log(`compare: 0 passed, 1 failed (${faults.length} differences)`);
  process.exit(1);
}
console.log('compare: 1 passed, 0 failed');
