// How long the browser's GL takes to draw a battle's worth of boxes three ways, taking turns in
// one page: instanced (one instance a box, as the game drew them before), one plain indexed draw
// reading each box from a float texture by the vertex's number (as the game draws them now),
// and one plain draw of corners moved on the CPU. Each frame is timed to its one-pixel readback,
// so the GPU's time shows. In headless Chromium the GL is SwiftShader, which runs each instance
// as a draw of its own. `node web/draw-bench.mjs [BOXES] [ROUNDS]` (default 760 boxes, 3 rounds).
import { chromium } from 'playwright-core';
import { chromiumFlags, chromiumPath } from './tests/browser.mjs';

const boxes = Number(process.argv[2] ?? 760);
const rounds = Number(process.argv[3] ?? 3);
const framesEach = 30;

/** Runs in the page: builds the three ways and window.drawFrames(way, frames) -> median ms. */
function setUp(count) {
  const canvas = document.createElement('canvas');
  canvas.width = 720;
  canvas.height = 1280;
  document.body.append(canvas);
  const gl = canvas.getContext('webgl2', { antialias: true });
  const compile = (type, source) => {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, `#version 300 es\n${source}`);
    gl.compileShader(shader);
    return shader;
  };
  const program = (vertex) => {
    const made = gl.createProgram();
    gl.attachShader(made, compile(gl.VERTEX_SHADER, vertex));
    gl.attachShader(made, compile(gl.FRAGMENT_SHADER, `precision mediump float;
      in vec3 n; out vec4 color;
      void main() { color = vec4(vec3(0.8, 0.3, 0.2) * (0.4 + 0.6 * abs(n.y)), 1.0); }`));
    gl.linkProgram(made);
    if (!gl.getProgramParameter(made, gl.LINK_STATUS)) {
      throw new Error(gl.getProgramInfoLog(made));
    }
    return made;
  };
  // A unit cube: 24 corners (position, normal) and 36 indices.
  const cube = [];
  const cubeIndices = [];
  for (let axis = 0; axis < 3; ++axis) {
    for (const sign of [1, -1]) {
      const first = cube.length / 6;
      for (const [a, b] of [[-1, -1], [1, -1], [1, 1], [-1, 1]]) {
        const corner = [0, 0, 0, 0, 0, 0];
        corner[axis] = 0.5 * sign;
        corner[(axis + 1) % 3] = 0.5 * a * sign;
        corner[(axis + 2) % 3] = 0.5 * b;
        corner[3 + axis] = sign;
        cube.push(...corner);
      }
      cubeIndices.push(first, first + 1, first + 2, first, first + 2, first + 3);
    }
  }
  // Boxes on a grid that fills the view, each a model matrix (columns).
  const models = new Float32Array(count * 16);
  for (let i = 0; i < count; ++i) {
    const s = 0.4;
    models.set([s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, ((i % 28) - 14) * 0.7, 0,
      (Math.floor(i / 28) - 14) * 0.7, 1], i * 16);
  }
  // Looking down at the grid from above and behind, a 1 rad field of view (columns).
  const f = 1 / Math.tan(0.5);
  const [near, far] = [0.3, 500];
  const projection = [f * 1280 / 720, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + near) / (near - far), -1,
    0, 0, 2 * far * near / (near - far), 0];
  const view = [1, 0, 0, 0, 0, 0.6, -0.8, 0, 0, 0.8, 0.6, 0, 0, -2, -25, 1];
  const viewProjection = new Float32Array(16);
  for (let column = 0; column < 4; ++column) {
    for (let row = 0; row < 4; ++row) {
      for (let k = 0; k < 4; ++k) {
        viewProjection[column * 4 + row] += projection[k * 4 + row] * view[column * 4 + k];
      }
    }
  }
  const attribute = (location, size, stride, offset, divisor = 0) => {
    gl.enableVertexAttribArray(location);
    gl.vertexAttribPointer(location, size, gl.FLOAT, false, stride, offset);
    gl.vertexAttribDivisor(location, divisor);
  };
  const buffer = (target, data) => {
    const made = gl.createBuffer();
    gl.bindBuffer(target, made);
    gl.bufferData(target, data, gl.STATIC_DRAW);
    return made;
  };
  const repeated = (times, each) => Array.from({ length: times }, (_, box) => each(box)).flat();
  const boxIndices = new Uint32Array(repeated(count, (box) =>
    cubeIndices.map((index) => box * 24 + index)));

  const instanced = program(`layout(location = 0) in vec3 position;
    layout(location = 1) in vec3 normal; layout(location = 2) in mat4 model;
    uniform mat4 viewProjection; out vec3 n;
    void main() { n = normal; gl_Position = viewProjection * model * vec4(position, 1.0); }`);
  const instancedVao = gl.createVertexArray();
  gl.bindVertexArray(instancedVao);
  buffer(gl.ARRAY_BUFFER, new Float32Array(cube));
  attribute(0, 3, 24, 0);
  attribute(1, 3, 24, 12);
  buffer(gl.ELEMENT_ARRAY_BUFFER, new Uint16Array(cubeIndices));
  const instances = buffer(gl.ARRAY_BUFFER, models);
  for (let column = 0; column < 4; ++column) {
    attribute(2 + column, 4, 64, column * 16, 1);
  }

  const textured = program(`layout(location = 0) in vec3 position;
    layout(location = 1) in vec3 normal; uniform highp sampler2D boxes;
    uniform mat4 viewProjection; out vec3 n;
    void main() {
      int box = gl_VertexID / 24;
      ivec2 at = ivec2((box % 256) * 4, box / 256);
      mat4 model = mat4(texelFetch(boxes, at, 0), texelFetch(boxes, at + ivec2(1, 0), 0),
                        texelFetch(boxes, at + ivec2(2, 0), 0), texelFetch(boxes, at + ivec2(3, 0), 0));
      n = normal;
      gl_Position = viewProjection * model * vec4(position, 1.0);
    }`);
  const texturedVao = gl.createVertexArray();
  gl.bindVertexArray(texturedVao);
  buffer(gl.ARRAY_BUFFER, new Float32Array(repeated(count, () => cube)));
  attribute(0, 3, 24, 0);
  attribute(1, 3, 24, 12);
  buffer(gl.ELEMENT_ARRAY_BUFFER, boxIndices);
  const rows = Math.ceil(count / 256);
  const texels = new Float32Array(rows * 256 * 16);
  texels.set(models);
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);

  const moved = program(`layout(location = 0) in vec3 position;
    layout(location = 1) in vec3 normal; uniform mat4 viewProjection; out vec3 n;
    void main() { n = normal; gl_Position = viewProjection * vec4(position, 1.0); }`);
  const movedVao = gl.createVertexArray();
  gl.bindVertexArray(movedVao);
  const corners = new Float32Array(count * 24 * 6);
  const movedCorners = buffer(gl.ARRAY_BUFFER, corners);
  attribute(0, 3, 24, 0);
  attribute(1, 3, 24, 12);
  buffer(gl.ELEMENT_ARRAY_BUFFER, boxIndices);

  /** Puts a way's program and vertex array in use, looking at the grid. */
  const use = (made, vao) => {
    gl.useProgram(made);
    gl.bindVertexArray(vao);
    gl.uniformMatrix4fv(gl.getUniformLocation(made, 'viewProjection'), false, viewProjection);
  };
  const ways = {
    instanced: () => {
      use(instanced, instancedVao);
      gl.bindBuffer(gl.ARRAY_BUFFER, instances);
      gl.bufferData(gl.ARRAY_BUFFER, models, gl.STREAM_DRAW);
      gl.drawElementsInstanced(gl.TRIANGLES, 36, gl.UNSIGNED_SHORT, 0, count);
    },
    texture: () => {
      use(textured, texturedVao);
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA32F, 1024, rows, 0, gl.RGBA, gl.FLOAT, texels);
      gl.drawElements(gl.TRIANGLES, count * 36, gl.UNSIGNED_INT, 0);
    },
    'moved on the CPU': () => {
      for (let box = 0, at = 0; box < count; ++box) {
        const m = models.subarray(box * 16, box * 16 + 16);
        for (let corner = 0; corner < 24; ++corner) {
          const [x, y, z, nx, ny, nz] = cube.slice(corner * 6, corner * 6 + 6);
          corners.set([m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z +
            m[13], m[2] * x + m[6] * y + m[10] * z + m[14], nx, ny, nz], at);
          at += 6;
        }
      }
      use(moved, movedVao);
      gl.bindBuffer(gl.ARRAY_BUFFER, movedCorners);
      gl.bufferData(gl.ARRAY_BUFFER, corners, gl.STREAM_DRAW);
      gl.drawElements(gl.TRIANGLES, count * 36, gl.UNSIGNED_INT, 0);
    },
    'nothing drawn': () => {},
  };
  // As the game draws: depth tested, inner faces culled (its view mirrors GL's winding).
  gl.enable(gl.DEPTH_TEST);
  gl.enable(gl.CULL_FACE);
  gl.frontFace(gl.CW);
  const pixel = new Uint8Array(4);
  window.drawFrames = (way, frames) => {
    const times = [];
    for (let frame = 0; frame < frames; ++frame) {
      gl.clearColor(0.9, 0.9, 0.8, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      const start = performance.now();
      ways[way]();
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(frames / 2)];
  };
  window.ways = Object.keys(ways);
}

const browser = await chromium.launch({
  executablePath: chromiumPath(), headless: true, args: chromiumFlags(),
});
try {
  const page = await browser.newPage();
  await page.setContent('<!doctype html><body style="margin:0"></body>');
  await page.evaluate(setUp, boxes);
  const ways = await page.evaluate(() => window.ways);
  console.log(`${boxes} boxes, median ms a frame of ${framesEach}, ways taking turns:`);
  for (let round = 0; round < rounds; ++round) {
    const figures = [];
    for (const way of ways) {
      const ms = await page.evaluate(([name, frames]) => window.drawFrames(name, frames),
        [way, framesEach]);
      figures.push(`${way} ${ms.toFixed(1)}`);
    }
    console.log(`  ${figures.join(', ')}`);
  }
} finally {
  await browser.close();
}
