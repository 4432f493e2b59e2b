// Which parameters of the page's address reach the game as options: pre.js run in node
// with a bare page around it, no browser, no build.   node web/address_check.cjs
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const source = fs.readFileSync(path.join(__dirname, 'pre.js'), 'utf8');

function optionsFor(search) {
  const warnings = [];
  const page = {
    Module: {}, location: { search }, URLSearchParams,
    console: { warn: m => warnings.push(m), log() {} },
    document: { addEventListener() {} },
    history: { pushState() {} }, window: { addEventListener() {} },
  };
  vm.runInNewContext(source, page);
  return { args: page.Module.arguments, warnings };
}

const save = ['--data-dir', '/save'];
const cases = [
  // [address, the options the game gets, parameters left out]
  ['?scene=stadium1&seed=7&lang=de', ['--scene', 'stadium1', '--seed', '7', '--lang', 'de'], 0],
  ['?scene=Menu&record=/save/prefs.sqlite', ['--scene', 'Menu'], 1],
  ['?script=/save/prefs.sqlite', [], 1],
  ['?screenshot=1:/save/prefs.sqlite&write-sounds=/save&data-dir=/tmp&frames=1&help&headless&debug-log', [], 7],
  ['?watch&home=paris&away=5&difficulty=hard&stats=1', ['--watch', '--home', 'paris', '--away', '5',
    '--difficulty', 'hard', '--stats'], 0],
  ['?home=&scene=Cup', ['--scene', 'Cup'], 1],          // an empty value takes no option with it
  ['?seed=--record&lang=/save/prefs.sqlite', ['--seed', '--record', '--lang', '/save/prefs.sqlite'], 0],
  ['?__proto__=x&constructor=y&toString=z', [], 3],
  ['?Record=/save/prefs.sqlite&%2D%2Drecord=/save/x', [], 2],
];

let failed = 0;
for (const [address, want, leftOut] of cases) {
  const got = optionsFor(address);
  const expected = JSON.stringify(want.concat(save));
  if (JSON.stringify(got.args) !== expected || got.warnings.length !== leftOut) {
    failed++;
    console.error(`${address}: got ${JSON.stringify(got.args)} with ${got.warnings.length} left out, ` +
      `not ${expected} with ${leftOut}`);
  }
}
if (failed) {
  console.error(`address check FAILED: ${failed} of ${cases.length} addresses`);
  process.exit(1);
}
console.log(`address check passed: ${cases.length} addresses`);
