// Bisects what makes the slow phone's battle frames long: the bot plays level 10 on the slow
// phone (360 x 640, 4x CPU throttle) in pages that each take one thing away (an init script
// wrapping WebGL calls or the context's attributes), and prints each page's display-frame gaps
// and work over the first seconds of the battle. Variants take turns, ROUNDS times; with
// --finish each page also times how long the GPU process takes to finish a frame. Each page
// also gives the GPU process's CPU time per display frame (Linux's /proc): SwiftShader draws on
// the CPU, and its CPU time stretches far less with the machine's load than the frame gaps do.
// `node web/frame-bisect.mjs [--finish] [ROUNDS] [VARIANT...]` after scripts/build-web
// (HOPSTACK_WEB_DIR for another build); the variants are the names in `variants` below.
import { readdirSync, readFileSync } from 'node:fs';
import { openSlowPhone, percentile, startBrowser, waitForState } from './tests/browser.mjs';

const battleSeconds = 10;

/** Keeps the box draws made with blending on (the translucent boxes) when blended, else the
 * others (the opaque ones). Runs in the page, so it is handed over whole. */
function keepBoxDraws(blended) {
  const proto = WebGL2RenderingContext.prototype;
  const { enable, disable, drawElements } = proto;
  proto.enable = function (cap) {
    if (cap === this.BLEND) {
      this.hopBlend = true;
    }
    enable.call(this, cap);
  };
  proto.disable = function (cap) {
    if (cap === this.BLEND) {
      this.hopBlend = false;
    }
    disable.call(this, cap);
  };
  proto.drawElements = function (...args) {
    if (Boolean(this.hopBlend) === blended) {
      drawElements.apply(this, args);
    }
  };
}

/** Each variant's page setup, run before the page's own script. */
const variants = {
  game: () => {},
  'clear only': () => {
    const proto = WebGL2RenderingContext.prototype;
    for (const name of ['drawArrays', 'drawElements', 'blitFramebuffer']) {
      proto[name] = () => {};
    }
  },
  // What the draws are told apart by: the boxes are the indexed draws (36 indices a box), the
  // translucent ones with blending on; the sky is one triangle; the interface is the other
  // plain draws.
  'no boxes': () => {
    WebGL2RenderingContext.prototype.drawElements = () => {};
  },
  'no opaque boxes': `(${keepBoxDraws.toString()})(true)`,
  'no translucent boxes': `(${keepBoxDraws.toString()})(false)`,
  'half the boxes': () => {
    const proto = WebGL2RenderingContext.prototype;
    const { drawElements } = proto;
    proto.drawElements = function (mode, count, type, offset) {
      drawElements.call(this, mode, Math.ceil(count / 72) * 36, type, offset);
    };
  },
  'boxes in a 64 px square': () => {
    const proto = WebGL2RenderingContext.prototype;
    const { drawElements } = proto;
    proto.drawElements = function (...args) {
      this.enable(this.SCISSOR_TEST);
      this.scissor(0, 0, 64, 64);
      drawElements.apply(this, args);
      this.disable(this.SCISSOR_TEST);
    };
  },
  'no sky': () => {
    const proto = WebGL2RenderingContext.prototype;
    const { drawArrays } = proto;
    proto.drawArrays = function (mode, first, count) {
      if (count !== 3) {
        drawArrays.call(this, mode, first, count);
      }
    };
  },
  'no interface': () => {
    const proto = WebGL2RenderingContext.prototype;
    const { drawArrays } = proto;
    proto.drawArrays = function (mode, first, count) {
      if (count === 3) {
        drawArrays.call(this, mode, first, count);
      }
    };
  },
  'count boxes': () => {
    const proto = WebGL2RenderingContext.prototype;
    const { drawElements } = proto;
    window.hopBoxes = [];
    proto.drawElements = function (mode, count, type, offset) {
      window.hopBoxes.push(count / 36);
      drawElements.call(this, mode, count, type, offset);
    };
  },
  // What per frame could make the page wait for the GPU process or restyle: the calls that
  // read GL state back, and every change to the canvas's size or the page's elements.
  'count readbacks and restyles': () => {
    const proto = WebGL2RenderingContext.prototype;
    window.hopCalls = {};
    const count = (name) => {
      window.hopCalls[name] = (window.hopCalls[name] ?? 0) + 1;
    };
    for (const name of ['getError', 'getParameter', 'readPixels', 'getShaderParameter',
      'getProgramParameter', 'finish', 'flush', 'getUniformLocation', 'getExtension',
      'checkFramebufferStatus', 'clientWaitSync', 'getBufferSubData']) {
      const original = proto[name];
      proto[name] = function (...args) {
        count(name);
        return original.apply(this, args);
      };
    }
    for (const name of ['width', 'height']) {
      const property = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
      Object.defineProperty(HTMLCanvasElement.prototype, name, {
        get() { return property.get.call(this); },
        set(value) { count(`canvas.${name} set`); property.set.call(this, value); },
      });
    }
    const request = window.requestAnimationFrame;
    window.requestAnimationFrame = (callback) => request.call(window, (time) => {
      count('animation frames');
      callback(time);
    });
    new MutationObserver((changes) => {
      for (const change of changes) {
        count(`DOM ${change.type} ${change.target.id || change.target.nodeName}`);
      }
    }).observe(document, { subtree: true, attributes: true, childList: true, characterData: true });
  },
  'box shaders without flat': () => {
    const proto = WebGL2RenderingContext.prototype;
    const { shaderSource } = proto;
    proto.shaderSource = function (shader, text) {
      shaderSource.call(this, shader, text.replace(/flat (in|out)/g, '$1'));
    };
  },
  'plain box fragment shader': () => {
    const proto = WebGL2RenderingContext.prototype;
    const { shaderSource } = proto;
    proto.shaderSource = function (shader, text) {
      shaderSource.call(this, shader, text.includes('groundLight') ? text.replace(
        'void main() {', 'void main() { fragColor = surfaceColor; }\nvoid unused() {') : text);
    };
  },
  // Fewer pixels: the drawing buffer at half the width and height the game asks for, the whole
  // picture drawn into it (what a render scale of a quarter would draw).
  'a quarter of the pixels': () => {
    for (const name of ['width', 'height']) {
      const property = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
      Object.defineProperty(HTMLCanvasElement.prototype, name, {
        get() { return property.get.call(this); },
        set(value) { property.set.call(this, Math.max(1, Math.round(value / 2))); },
      });
    }
    const proto = WebGL2RenderingContext.prototype;
    const { viewport } = proto;
    proto.viewport = function (x, y, width, height) {
      viewport.call(this, x / 2, y / 2, width / 2, height / 2);
    };
  },
  // The browser's multisampling off; the renderer then multisamples into a framebuffer of its
  // own.
  'antialias off': () => {
    const { getContext } = HTMLCanvasElement.prototype;
    HTMLCanvasElement.prototype.getContext = function (type, attributes) {
      return getContext.call(this, type, { ...attributes, antialias: false });
    };
  },
  // No multisampling anywhere: the browser's off, and the renderer told there are no samples.
  'no multisampling': () => {
    const { getContext } = HTMLCanvasElement.prototype;
    HTMLCanvasElement.prototype.getContext = function (type, attributes) {
      return getContext.call(this, type, { ...attributes, antialias: false });
    };
    const proto = WebGL2RenderingContext.prototype;
    const { getParameter } = proto;
    proto.getParameter = function (name) {
      return name === this.MAX_SAMPLES ? 0 : getParameter.call(this, name);
    };
  },
};

/** With --finish: after each animation frame the page waits for the GPU to finish it (a
 * one-pixel readPixels) and keeps how long that took, so what the GPU process draws shows in
 * milliseconds instead of in whole display frames missed. */
function timeFinish() {
  const { getContext } = HTMLCanvasElement.prototype;
  let gl = null;
  // The last context asked for is the game's: a page drawing in software makes its canvas
  // again, and the first context goes with the first canvas.
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    gl = context ?? gl;
    return context;
  };
  window.hopFinish = [];
  const pixel = new Uint8Array(4);
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => request.call(window, (time) => {
    callback(time);
    const start = performance.now();
    gl?.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    window.hopFinish.push(performance.now() - start);
  });
}

/** The fields of /proc/PID/stat after the command's name. */
function statFields(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

/** The GPU process of the Chromium this script started, or null where /proc cannot tell. */
function gpuProcess() {
  const parents = new Map();
  for (const entry of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      parents.set(Number(entry), Number(statFields(entry)[1]));
    } catch {
      // Gone meanwhile.
    }
  }
  const ours = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) {
      if (at === process.pid) {
        return true;
      }
    }
    return false;
  };
  for (const pid of parents.keys()) {
    try {
      if (readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=gpu-process') &&
          ours(pid)) {
        return pid;
      }
    } catch {
      // Gone meanwhile.
    }
  }
  return null;
}

/** A process's user and system CPU time so far, in ms (the kernel counts 100 ticks a second). */
function cpuMs(pid) {
  const fields = statFields(pid);
  return (Number(fields[11]) + Number(fields[12])) * 10;
}

function measure(frames) {
  const battle = frames.slice(1);
  const gaps = battle.map((frame) => frame[0]);
  const work = battle.map((frame) => frame[1]);
  return {
    frames: battle.length,
    gapMedian: percentile(gaps, 0.5),
    within17: gaps.filter((gap) => gap <= 17).length / gaps.length,
    workMedian: percentile(work, 0.5),
    workP95: percentile(work, 0.95),
    drawMedian: percentile(battle.map((frame) => frame[5]), 0.5),
    scales: [...new Set(battle.map((frame) => frame[2]))].sort().join('/'),
  };
}

async function run(session, name) {
  const setup = variants[name];
  const opened = await openSlowPhone(session, `${session.url}?bot=1`, `(() => {
    localStorage.setItem('LevelCount', '10');
    localStorage.setItem('UI_LevelCount', '10');
    window.hopFrames = [];
    ${typeof setup === 'string' ? setup : `(${setup.toString()})()`};
    ${finish ? `(${timeFinish.toString()})();` : ''}
  })()`);
  const { page } = opened;
  await waitForState(page, (now) => now.started && !now.stacking, 120000);
  const first = await page.evaluate(() => window.hopFrames.length);
  const gpu = gpuProcess();
  const gpuStart = gpu ? cpuMs(gpu) : NaN;
  await page.waitForTimeout(battleSeconds * 1000);
  const gpuMs = gpu ? cpuMs(gpu) - gpuStart : NaN;
  const frames = await page.evaluate((from) => window.hopFrames.slice(from), first);
  const finishes = await page.evaluate(() => window.hopFinish?.slice(-200));
  const calls = await page.evaluate(() => window.hopCalls);
  if (calls) {
    console.log(`over the whole page's life: ${JSON.stringify(calls)}`);
  }
  const boxes = await page.evaluate(() => window.hopBoxes?.slice(-40));
  if (boxes) {
    console.log(`boxes per draw: ${boxes.join(' ')}`);
  }
  await opened.context.close();
  const measured = measure(frames);
  return {
    ...measured,
    finishMedian: finishes ? percentile(finishes, 0.5) : NaN,
    gpuCpuPerFrame: gpuMs / (measured.frames + 1),
  };
}

const args = process.argv.slice(2);
const finish = args.includes('--finish');
const plain = args.filter((arg) => arg !== '--finish');
const rounds = Number(plain[0] ?? 1);
const names = plain.length > 1 ? plain.slice(1) : Object.keys(variants);
const session = await startBrowser();
try {
  for (let round = 0; round < rounds; ++round) {
    for (const name of names) {
      const r = await run(session, name);
      console.log(`${round} ${name.padEnd(28)} gap median ${r.gapMedian.toFixed(1)} ms, ` +
        `${(r.within17 * 100).toFixed(0)} % within 17 ms; work median ` +
        `${r.workMedian.toFixed(1)}, p95 ${r.workP95.toFixed(1)}, draw ${r.drawMedian.toFixed(1)} ms;` +
        ` ${r.frames} frames, scales ${r.scales}; GPU process CPU ${r.gpuCpuPerFrame.toFixed(1)}` +
        ' ms a frame' +
        (finish ? `; GPU finish median ${r.finishMedian.toFixed(1)} ms` : ''));
    }
  }
} finally {
  await session.close();
}
