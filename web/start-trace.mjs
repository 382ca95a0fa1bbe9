// Where the slow phone's first frame goes, from a DevTools trace of one load: the page's own
// thread from navigation to the first frame split by what it did (each trace event's self time,
// so nested events are not counted twice), and what the renderer's other threads did meanwhile
// (the wasm compiled off the page's thread). `node web/start-trace.mjs [FOLDER] [TRACE.json]`
// (default build/web); the trace is written to TRACE.json when named, for chrome://tracing or
// the DevTools performance panel.
import { writeFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import {
  chromiumFlags, chromiumPath, gameFolder, loadGame, openPage, protocol, slowPhone, slowPhoneThrottle,
} from './tests/browser.mjs';
import { serveFolder } from './serve.mjs';

const folder = process.argv[2] ?? gameFolder;
const traceFile = process.argv[3];
const categories = [
  'devtools.timeline', 'v8', 'v8.wasm', 'v8.execute', 'disabled-by-default-v8.compile',
  'disabled-by-default-v8.wasm.detailed', 'blink', 'blink.user_timing', 'loading', 'gpu',
  'toplevel', 'disabled-by-default-devtools.timeline',
];

/** Runs in the page before its scripts: user-timing marks for main's start and end and the
 * first frame, so they land in the trace. */
function markSteps() {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      module.onRuntimeInitialized = () => performance.mark('hop main starts');
      module.postRun = [() => performance.mark('hop main returned')];
    },
  });
  let firstFrame;
  Object.defineProperty(window, 'hopFirstFrameMs', {
    configurable: true,
    get: () => firstFrame,
    set: (value) => {
      firstFrame = value;
      performance.mark('hop first frame');
    },
  });
}

async function traceOneLoad() {
  const server = await serveFolder(folder, 0);
  const browser = await chromium.launch({
    executablePath: chromiumPath(), headless: true, args: chromiumFlags(),
  });
  try {
    const session = { browser };
    const { context, page } = await openPage(session, slowPhone);
    await page.addInitScript(markSteps);
    const cdp = await protocol(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowPhoneThrottle });
    const events = [];
    cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
    const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
    await cdp.send('Tracing.start', {
      traceConfig: { includedCategories: categories, recordMode: 'recordAsMuchAsPossible' },
      transferMode: 'ReportEvents',
    });
    await loadGame(page, `http://127.0.0.1:${server.address().port}/`);
    await page.waitForTimeout(300);
    await cdp.send('Tracing.end');
    await done;
    await context.close();
    return events;
  } finally {
    await browser.close();
    await new Promise((resolve) => server.close(resolve));
  }
}

/** The thread names of the trace, by "pid:tid". */
function threadNames(events) {
  const names = new Map();
  for (const event of events) {
    if (event.ph === 'M' && event.name === 'thread_name') {
      names.set(`${event.pid}:${event.tid}`, event.args.name);
    }
  }
  return names;
}

/** What each of the page thread's trace events is, by its name: the first group whose pattern
 * matches. Code that runs (the inline script, hopstack.js, the game's wasm) has no event of its
 * own: it is the self time of the events that call into it. */
const groups = [
  ['wasm compiled on first call', /^wasm\.(CompileLazy|CompileBaseline|AddCompiledCode|PublishCode|ReportLiveCodeForGC|FreeDeadCode)$|^FlushInstructionCache$|^V8\.WasmCodeGC$/],
  ['wasm streamed to the compiler', /^v8\.wasm\.|^wasm\.(OnBytesReceived|FinishStreaming|StartStreamingCompilation)/],
  ['wasm instantiated', /^v8\.newInstance$|^wasm\.(SyncInstantiate|AsyncInstantiate|InstanceBuilder)/],
  ['JavaScript parsed and compiled', /^V8\.(Parse|PreParse|Compile|CollectSourcePositions|Deserialize)|^v8\.compile$/],
  ['GL calls and GPU waits', /^(CommandBuffer|GLES2|ImplementationBase|GpuChannelHost|CommandBufferHelper)/],
  ['page style, layout, paint, commit', /^(Document::(UpdateStyle|recalcStyle)|LocalFrameView|Blink\.|Commit$|WebFrameWidgetImpl|UpdateLayoutTree|ParseHTML|HTMLDocumentParser|Layout|Paint|PrePaint)/],
  ['code running (JavaScript, wasm)', /^(RunMicrotasks|v8\.run|FunctionCall|v8\.callFunction|EvaluateScript|V8\.BytecodeBudgetInterrupt)/],
  ['navigation and loading', /^(DocumentLoader|Frame::Detach|Document::|ResourceFetcher|ResponseBodyLoader|Navigation|FrameLoader|ImageDecoder|Resource)/],
];

function groupOf(name) {
  return groups.find(([, pattern]) => pattern.test(name))?.[0] ?? 'the rest (task running, messages)';
}

/** Each complete event's self time (its duration less its children's) within [from, to],
 * summed by name; nesting is per thread, from the events' own begin and end. */
function selfTimes(events, from, to) {
  const spans = events.filter((e) => e.ph === 'X' && e.dur !== undefined)
    .map((e) => ({ name: e.name, start: e.ts, end: e.ts + e.dur }))
    .sort((a, b) => a.start - b.start || b.end - a.end);
  const totals = new Map();
  const add = (name, micros) => totals.set(name, (totals.get(name) ?? 0) + micros);
  const clip = (start, end) => Math.max(0, Math.min(end, to) - Math.max(start, from));
  const open = [];
  let busy = 0;
  for (const span of spans) {
    while (open.length && open[open.length - 1].end <= span.start) {
      open.pop();
    }
    const parent = open[open.length - 1];
    if (parent) {
      add(parent.name, -clip(span.start, Math.min(span.end, parent.end)));
    } else {
      busy += clip(span.start, span.end);
    }
    add(span.name, clip(span.start, span.end));
    open.push(span);
  }
  return { totals, busy };
}

const ms = (micros) => (micros / 1000).toFixed(1);

function printTop(title, totals, limit) {
  console.log(title);
  const sorted = [...totals].filter(([, micros]) => micros >= 500).sort((a, b) => b[1] - a[1]);
  for (const [name, micros] of sorted.slice(0, limit)) {
    console.log(`  ${ms(micros).padStart(7)} ms  ${name}`);
  }
}

const events = await traceOneLoad();
if (traceFile) {
  writeFileSync(traceFile, JSON.stringify({ traceEvents: events }));
}
const names = threadNames(events);
const marks = new Map();
let navigation;
for (const event of events) {
  if (event.name === 'navigationStart' && event.args?.data?.isLoadingMainFrame) {
    navigation ??= event;
  }
  if (event.name.startsWith('hop ') && !marks.has(event.name)) {
    marks.set(event.name, event);
  }
}
const firstFrame = marks.get('hop first frame');
const mainStarts = marks.get('hop main starts');
const mainReturned = marks.get('hop main returned');
if (!navigation || !firstFrame || !mainStarts || !mainReturned) {
  throw new Error('the trace lacks the navigation start or one of the game\'s marks');
}
const page = `${firstFrame.pid}:${firstFrame.tid}`;
const pageEvents = events.filter((e) => `${e.pid}:${e.tid}` === page);
const phases = [
  ['to main', navigation.ts, mainStarts.ts],
  ['main', mainStarts.ts, mainReturned.ts],
  ['to first frame', mainReturned.ts, firstFrame.ts],
];
console.log(`slow phone (${slowPhoneThrottle}x), ${folder}: main starts ` +
  `${ms(mainStarts.ts - navigation.ts)} ms after navigation, returns at ` +
  `${ms(mainReturned.ts - navigation.ts)}, first frame at ${ms(firstFrame.ts - navigation.ts)}`);
console.log(`the page's thread (${names.get(page)}), ms of each part:`);
const rows = new Map();
const idle = [];
phases.forEach(([, from, to], column) => {
  const { totals, busy } = selfTimes(pageEvents, from, to);
  idle.push(to - from - busy);
  for (const [name, micros] of totals) {
    const group = groupOf(name);
    if (!rows.has(group)) {
      rows.set(group, phases.map(() => 0));
    }
    rows.get(group)[column] += micros;
  }
});
rows.set('idle (waiting)', idle);
console.log(`  ${''.padEnd(36)}${phases.map(([name]) => name.padStart(16)).join('')}`);
for (const [group, figures] of [...rows].sort((a, b) => b[1][1] - a[1][1])) {
  console.log(`  ${group.padEnd(36)}${figures.map((micros) => ms(micros).padStart(16)).join('')}`);
}
const whole = selfTimes(pageEvents, navigation.ts, firstFrame.ts);
printTop('the page thread\'s busiest events, self time up to the first frame:', whole.totals, 15);
const renderer = firstFrame.pid;
const others = new Map();
for (const event of events) {
  const thread = `${event.pid}:${event.tid}`;
  if (event.pid === renderer && thread !== page) {
    if (!others.has(thread)) {
      others.set(thread, []);
    }
    others.get(thread).push(event);
  }
}
const background = new Map();
for (const [thread, threadEvents] of others) {
  const { totals } = selfTimes(threadEvents, navigation.ts, firstFrame.ts);
  const name = names.get(thread) ?? thread;
  for (const [event, micros] of totals) {
    const key = `${name}: ${event}`;
    background.set(key, (background.get(key) ?? 0) + micros);
  }
}
printTop('the renderer\'s other threads up to the first frame (threads of a name summed):',
  background, 10);
