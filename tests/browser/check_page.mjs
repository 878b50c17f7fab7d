// Opens the report page in a headless Chromium through the DevTools protocol and checks it:
// no request leaves the page, nothing is logged as an error, the hostile names are text,
// and at 360 pixels nothing is wider than the screen. Takes a screenshot at 1280x900 and at
// 360x800. Run with node --experimental-websocket (Node 20) or a Node with WebSocket.
// Usage: node check_page.mjs DEVTOOLS_PORT PAGE_PATH SCREENSHOT_DIR NAME...
import { writeFileSync } from 'node:fs';

const [port, pagePath, shotDir, ...names] = process.argv.slice(2);
const failures = [];
const fail = (why) => failures.push(why);

const version = await (await fetch(`http://127.0.0.1:${port}/json/version`)).json();
const target = await (await fetch(`http://127.0.0.1:${port}/json/new?about:blank`, { method: 'PUT' })).json();
void version;
const socket = new WebSocket(target.webSocketDebuggerUrl);
await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });

let nextId = 1;
const pending = new Map();
const waiters = [];
socket.onmessage = (event) => {
  const message = JSON.parse(event.data);
  if (message.id && pending.has(message.id)) {
    const { resolve, reject } = pending.get(message.id);
    pending.delete(message.id);
    if (message.error) reject(new Error(JSON.stringify(message.error))); else resolve(message.result);
    return;
  }
  onEvent(message.method, message.params);
  for (const w of waiters.splice(0)) if (w.method === message.method) w.resolve(message.params); else waiters.push(w);
};
const send = (method, params = {}) => new Promise((resolve, reject) => {
  const id = nextId++;
  pending.set(id, { resolve, reject });
  socket.send(JSON.stringify({ id, method, params }));
});
const waitFor = (method) => new Promise((resolve) => waiters.push({ method, resolve }));

const pageUrl = 'file://' + pagePath;
function onEvent(method, params) {
  if (method === 'Network.requestWillBeSent' && params.request.url !== pageUrl)
    fail(`request: ${params.request.url}`);
  if (method === 'Log.entryAdded' && ['error', 'warning'].includes(params.entry.level))
    fail(`log ${params.entry.level}: ${params.entry.text}`);
  if (method === 'Runtime.consoleAPICalled') fail(`console.${params.type}`);
  if (method === 'Runtime.exceptionThrown') fail(`exception: ${params.exceptionDetails.text}`);
}

await send('Network.enable');
await send('Log.enable');
await send('Runtime.enable');
await send('Page.enable');

async function shoot(width, height, mobile, file) {
  await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile });
  const loaded = waitFor('Page.loadEventFired');
  await send('Page.navigate', { url: pageUrl });
  await loaded;
  const check = await send('Runtime.evaluate', {
    returnByValue: true,
    expression: `({
      text: document.body.innerText,
      markup: document.querySelectorAll('script, img, iframe, object, embed').length,
      wide: document.documentElement.scrollWidth,
      svgs: document.querySelectorAll('svg > title').length,
      tables: document.querySelectorAll('table > caption').length
    })`,
  });
  const v = check.result.value;
  for (const name of names) if (!v.text.includes(name)) fail(`${width}px: "${name}" is not shown as text`);
  if (v.markup !== 0) fail(`${width}px: ${v.markup} script or img elements`);
  if (v.wide > width) fail(`${width}px: the page is ${v.wide}px wide`);
  if (v.svgs < 3) fail(`${width}px: only ${v.svgs} charts with a title`);
  if (v.tables < 5) fail(`${width}px: only ${v.tables} tables with a caption`);
  const shot = await send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(`${shotDir}/${file}`, Buffer.from(shot.data, 'base64'));
}

await shoot(1280, 900, false, 'report-1280.png');
await shoot(360, 800, true, 'report-360.png');
// Events still in flight after the last load.
await new Promise((resolve) => setTimeout(resolve, 300));
socket.close();
if (failures.length) {
  console.log(failures.join('\n'));
  process.exit(1);
}
console.log('page checked: no request, no error, names shown as text; screenshots in ' + shotDir);
