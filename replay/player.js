// The replay player: reads the recording written by quelt-sim (see
// host/replay_recorder.h for its layout) and plays it back with three.js.
// The host's frames are left-handed; the scene's are right-handed: a host
// vector (x, y, z) is drawn at (x, y, -z).
'use strict';

(function () {
  const rec = JSON.parse(document.getElementById('recording').textContent);
  const samples = rec.samples;
  const events = rec.events;
  const $ = (id) => document.getElementById(id);
  const status = $('status');
  const t0 = samples.length ? samples[0].t : 0;
  const t1 = samples.length ? samples[samples.length - 1].t : 0;
  let now = t0;
  let playing = false;

  // ------------------------------------------------------------ the recording

  // The last sample at or before t.
  function sampleIndex(t) {
    let lo = 0, hi = samples.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (samples[mid].t <= t + 1e-9) lo = mid; else hi = mid - 1;
    }
    return lo;
  }

  function rowsByName(sample) {
    const rows = new Map();
    for (const row of sample.v) rows.set(row[0], row);
    return rows;
  }
  const sampleRows = samples.map(rowsByName);

  // The first sample showing an event's outcome.
  function eventTime(e) {
    for (let i = sampleIndex(e.t); i < samples.length; ++i)
      if (samples[i].frame >= e.frame) return samples[i].t;
    return t1;
  }

  function describe(e) {
    const t = e.t.toFixed(2).padStart(9);
    switch (e.event) {
      case 'created': return `${t} created ${e.vessel} (${e.class})`;
      case 'deleted': return `${t} deleted ${e.vessel}`;
      case 'attached': return `${t} ${e.child} hung on ${e.parent} at ${e.point}`;
      case 'detached': return `${t} ${e.child} let go from ${e.parent}`;
      case 'note': return `${t} note: ${e.text}`;
      case 'note_gone': return `${t} note gone: ${e.text}`;
      case 'key': return `${t} key ${e.key}${e.vessel ? ' on ' + e.vessel : ''}${e.consumed ? '' : ' (not taken)'}`;
      case 'input_box': return `${t} input box: ${e.title}`;
      case 'typed': return `${t} typed "${e.text}"${e.accepted ? '' : ' (refused)'}`;
      default: return `${t} ${e.event}`;
    }
  }

  // ------------------------------------------------------------ the scene

  const canvas = $('scene');
  let renderer = null;
  if (typeof THREE === 'undefined') {
    $('message').textContent = 'three.js was not installed when quelt-sim was built: no 3D view (run scripts/deps.sh).';
  } else {
    try {
      renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
    } catch (err) {
      $('message').textContent = 'This browser draws no WebGL: no 3D view.';
    }
  }
  const scene = renderer ? new THREE.Scene() : null;
  const camera = renderer ? new THREE.PerspectiveCamera(50, 1, 0.01, 1e6) : null;
  const models = new Map();  // vessel name -> its drawing
  let hangLines = null;

  function classColour(name) {
    let h = 0;
    for (const c of name) h = (h * 31 + c.charCodeAt(0)) >>> 0;
    return new THREE.Color().setHSL((h % 360) / 360, 0.45, 0.55);
  }

  // A simple solid by class, sized by the vessel's size (a radius).
  function bodyGeometry(cls, size) {
    const kind = cls.toLowerCase().split('/').pop();
    let g;
    if (kind === 'quelt') {
      g = new THREE.CylinderGeometry(0.45 * size, 0.45 * size, 1.6 * size, 24);
      g.rotateX(Math.PI / 2);  // its axis along the vessel's z
    } else if (/^ev\d/.test(kind)) {
      g = new THREE.CapsuleGeometry(0.3 * size, 0.8 * size, 4, 12);  // upright
    } else if (/^sa\d/.test(kind)) {
      g = new THREE.BoxGeometry(1.8 * size, 0.05 * size, 0.7 * size);  // a flat wing
    } else if (kind === 'spotlight') {
      g = new THREE.ConeGeometry(0.4 * size, 1.0 * size, 16);
      g.rotateX(-Math.PI / 2);
    } else if (kind === 'sm1') {
      g = new THREE.CylinderGeometry(0.6 * size, 0.6 * size, 1.2 * size, 8);
      g.rotateX(Math.PI / 2);
    } else {
      g = new THREE.BoxGeometry(1.1 * size, 1.1 * size, 1.1 * size);
    }
    return g;
  }

  function textSprite(text, colour) {
    const c = document.createElement('canvas');
    c.width = 256; c.height = 48;
    const ctx = c.getContext('2d');
    ctx.font = '28px sans-serif';
    ctx.fillStyle = colour;
    ctx.fillText(text, 4, 34);
    const sprite = new THREE.Sprite(new THREE.SpriteMaterial({ map: new THREE.CanvasTexture(c), depthTest: false }));
    sprite.center.set(0, 0.5);
    return sprite;
  }

  const toScene = (x, y, z) => new THREE.Vector3(x, y, -z);

  function makeModel(name) {
    const info = rec.vessels[name];
    const size = Math.max(info.size, 0.05);
    const group = new THREE.Group();
    const body = new THREE.Mesh(bodyGeometry(info.class, size),
      new THREE.MeshStandardMaterial({ color: classColour(info.class), transparent: true, opacity: 0.55,
                                       roughness: 0.6, metalness: 0.1 }));
    group.add(body);
    const name_label = textSprite(name, '#eceff4');
    name_label.position.set(0, size * 1.1, 0);
    const tall = Math.max(0.3, size * 0.225);
    name_label.scale.set(tall * 5.33, tall, 1);
    group.add(name_label);
    const labels = [];
    const axis = Math.max(0.08, Math.min(0.4, size * 0.15));
    for (const [id, x, y, z, dx, dy, dz, toParent] of info.points) {
      const axes = new THREE.AxesHelper(axis);
      axes.position.copy(toScene(x, y, z));
      const dir = toScene(dx, dy, dz);
      if (dir.lengthSq() > 0) axes.quaternion.setFromUnitVectors(new THREE.Vector3(0, 0, 1), dir.normalize());
      group.add(axes);
      if (id) {
        const label = textSprite(id, toParent ? '#ebcb8b' : '#88c0d0');
        label.position.copy(axes.position);
        label.scale.set(axis * 4, axis * 0.75, 1);
        group.add(label);
        labels.push(label);
      }
    }
    const lamps = (list, radius) => list.map(([x, y, z, r, g, b]) => {
      const m = new THREE.Mesh(new THREE.SphereGeometry(radius, 10, 8),
        new THREE.MeshBasicMaterial({ color: new THREE.Color(r ?? 1, g ?? 1, b ?? 0.6) }));
      m.position.copy(toScene(x, y, z));
      m.userData.colour = m.material.color.clone();
      group.add(m);
      return m;
    });
    const beacons = lamps(info.beacons, Math.max(0.03, size * 0.04));
    const lights = lamps(info.lights.map(([x, y, z]) => [x, y, z, 1, 0.95, 0.6]), Math.max(0.04, size * 0.05));
    scene.add(group);
    return { group, labels, beacons, lights, size };
  }

  function showLamps(lamps, on) {
    lamps.forEach((m, i) => {
      const lit = on[i] === '1';
      m.material.color.copy(lit ? m.userData.colour : new THREE.Color(0.2, 0.2, 0.22));
      m.scale.setScalar(lit ? 1.6 : 1);
    });
  }

  if (scene) {
    scene.add(new THREE.AmbientLight(0xffffff, 0.6));
    const sun = new THREE.DirectionalLight(0xffffff, 1.6);
    sun.position.set(3, 5, 4);
    scene.add(sun);
    scene.add(new THREE.GridHelper(20, 20, 0x202530, 0x181c24));
    for (const name of Object.keys(rec.vessels)) models.set(name, makeModel(name));
    hangLines = new THREE.LineSegments(new THREE.BufferGeometry(),
      new THREE.LineBasicMaterial({ color: 0xa3be8c }));
    scene.add(hangLines);
  }

  // ------------------------------------------------------------ the camera

  let azimuth = 0.8, elevation = 0.45, zoom = 1;
  let dragging = null;
  canvas.addEventListener('pointerdown', (e) => { dragging = [e.clientX, e.clientY]; canvas.setPointerCapture(e.pointerId); });
  canvas.addEventListener('pointerup', () => { dragging = null; });
  canvas.addEventListener('pointermove', (e) => {
    if (!dragging) return;
    azimuth -= (e.clientX - dragging[0]) * 0.01;
    elevation = Math.max(-1.5, Math.min(1.5, elevation + (e.clientY - dragging[1]) * 0.01));
    dragging = [e.clientX, e.clientY];
    draw();
  });
  canvas.addEventListener('wheel', (e) => { e.preventDefault(); zoom *= Math.exp(e.deltaY * 0.001); draw(); },
                          { passive: false });

  // ------------------------------------------------------------ the panels

  const follow = $('follow');
  for (const name of Object.keys(rec.vessels)) follow.add(new Option(name, name));
  const firstFocus = samples.find((s) => s.focus);
  if (firstFocus) follow.value = firstFocus.focus;
  follow.addEventListener('change', draw);
  $('labels').addEventListener('change', draw);

  const vesselItems = new Map();
  for (const name of Object.keys(rec.vessels)) {
    const li = document.createElement('li');
    li.dataset.name = name;
    $('vessels').append(li);
    vesselItems.set(name, li);
  }

  const eventItems = events.map((e, i) => {
    const li = document.createElement('li');
    li.textContent = describe(e);
    li.dataset.index = i;
    li.dataset.t = eventTime(e);
    li.addEventListener('click', () => { pause(); setTime(Number(li.dataset.t)); });
    $('events').append(li);
    return li;
  });

  const hud = $('hud').getContext('2d');
  function drawHud(index) {
    hud.clearRect(0, 0, hud.canvas.width, hud.canvas.height);
    $('hud').style.display = index === null || index === undefined ? 'none' : 'block';
    if (index === null || index === undefined) return;
    const h = rec.huds[index];
    // Drawn at the HUD's own size, the page shrinks the picture.
    if (hud.canvas.width !== h.width || hud.canvas.height !== h.height) {
      hud.canvas.width = h.width;
      hud.canvas.height = h.height;
    }
    hud.font = '16px monospace';
    hud.textBaseline = 'top';
    for (const [x, y, colour, text] of h.lines) {
      hud.fillStyle = `rgb(${colour & 255}, ${(colour >> 8) & 255}, ${(colour >> 16) & 255})`;
      hud.fillText(text, x, y);
    }
  }

  // ------------------------------------------------------------ drawing a moment

  const lerp = (a, b, f) => a + (b - a) * f;

  function draw() {
    if (!samples.length) return;
    const i = sampleIndex(now);
    const s = samples[i];
    const next = i + 1 < samples.length ? samples[i + 1] : null;
    const f = next && next.t > s.t ? Math.max(0, Math.min(1, (now - s.t) / (next.t - s.t))) : 0;
    const rows = sampleRows[i];
    const nextRows = next ? sampleRows[i + 1] : null;

    // Poses in doubles, relative to the followed vessel, then to the scene.
    const pose = new Map();
    for (const [name, row] of rows) {
      const to = nextRows && nextRows.get(name);
      const g = (k) => (to && to[8] === row[8] ? lerp(row[k], to[k], f) : row[k]);
      let q = [row[4], row[5], row[6], row[7]];
      if (to && to[8] === row[8] && renderer) {
        const a = new THREE.Quaternion(-row[5], -row[6], row[7], row[4]);
        const b = new THREE.Quaternion(-to[5], -to[6], to[7], to[4]);
        a.slerp(b, f);
        q = [a.w, -a.x, -a.y, a.z];
      }
      pose.set(name, { p: [g(1), g(2), g(3)], q, row });
    }
    const centre = pose.get(follow.value) || pose.values().next().value;
    const origin = centre ? centre.p : [0, 0, 0];

    // The panels.
    for (const [name, li] of vesselItems) {
      const at = pose.get(name);
      const info = rec.vessels[name];
      li.className = (at ? '' : 'absent') + (name === s.focus ? ' focus' : '');
      li.dataset.parent = at && at.row[8] ? at.row[8] : '';
      let text = `${name} (${info.class})`;
      if (!at) text += ' not there';
      else {
        if (at.row[8]) text += ` on ${at.row[8]}`;
        const lit = (at.row[9].match(/1/g) || []).length, lamps = (at.row[10].match(/1/g) || []).length;
        if (at.row[9].length) text += `, beacons ${lit}/${at.row[9].length} on`;
        if (at.row[10].length) text += `, lights ${lamps}/${at.row[10].length} on`;
      }
      li.textContent = text;
    }
    let current = -1;
    eventItems.forEach((li, k) => {
      const past = Number(li.dataset.t) <= now + 1e-9;
      li.classList.toggle('past', past);
      if (past) current = k;
    });
    eventItems.forEach((li, k) => li.classList.toggle('current', k === current));
    drawHud(s.hud);
    $('time').textContent = `t = ${now.toFixed(2)} s  (${i + 1}/${samples.length})`;
    $('scrub').value = t1 > t0 ? ((now - t0) / (t1 - t0)) * 1000 : 0;
    status.dataset.t = now.toFixed(3);
    status.dataset.sample = i;

    if (!renderer) return;
    const ends = [];
    for (const [name, model] of models) {
      const at = pose.get(name);
      model.group.visible = !!at;
      if (!at) continue;
      model.group.position.copy(toScene(at.p[0] - origin[0], at.p[1] - origin[1], at.p[2] - origin[2]));
      model.group.quaternion.set(-at.q[1], -at.q[2], at.q[3], at.q[0]);
      model.labels.forEach((l) => { l.visible = $('labels').checked; });
      showLamps(model.beacons, at.row[9]);
      showLamps(model.lights, at.row[10]);
    }
    for (const [name, at] of pose) {
      const parent = at.row[8] && models.get(at.row[8]);
      if (parent && parent.group.visible) ends.push(models.get(name).group.position, parent.group.position);
    }
    hangLines.geometry.setFromPoints(ends);

    const followed = models.get(follow.value);
    const distance = (followed ? followed.size * 4 + 2 : 10) * zoom;
    camera.position.set(distance * Math.cos(elevation) * Math.sin(azimuth), distance * Math.sin(elevation),
                        distance * Math.cos(elevation) * Math.cos(azimuth));
    camera.lookAt(0, 0, 0);
    const w = canvas.clientWidth || 640, h = canvas.clientHeight || 480;
    if (canvas.width !== w || canvas.height !== h) {
      renderer.setSize(w, h, false);
      camera.aspect = w / h;
      camera.updateProjectionMatrix();
    }
    renderer.render(scene, camera);
  }

  // ------------------------------------------------------------ the timeline

  function setTime(t) {
    now = Math.max(t0, Math.min(t1, t));
    draw();
  }
  function pause() { playing = false; $('play').textContent = 'Play'; }
  let last = null;
  function tick(stamp) {
    if (!playing) return;
    if (last !== null) setTime(now + ((stamp - last) / 1000) * Number($('speed').value));
    last = stamp;
    if (now >= t1) pause(); else requestAnimationFrame(tick);
  }
  $('play').addEventListener('click', () => {
    if (playing) { pause(); return; }
    if (now >= t1) now = t0;
    playing = true;
    $('play').textContent = 'Pause';
    last = null;
    requestAnimationFrame(tick);
  });
  $('scrub').addEventListener('input', (e) => { pause(); setTime(t0 + (Number(e.target.value) / 1000) * (t1 - t0)); });
  window.addEventListener('resize', draw);

  // ------------------------------------------------------------ checks

  // How many pixels of the 3D view differ from the background: a test
  // opens the page with "#event=N" (the event clicked) or "#t=S", and reads
  // the status element.
  function litPixels() {
    if (!renderer) return 0;
    const gl = renderer.getContext();
    const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
    const px = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
    let lit = 0;
    for (let k = 0; k < px.length; k += 4) if (px[k] + px[k + 1] + px[k + 2] > 150) ++lit;
    return lit;
  }

  draw();
  const ask = new URLSearchParams(location.hash.slice(1));
  if (ask.has('event') && eventItems[Number(ask.get('event'))]) eventItems[Number(ask.get('event'))].click();
  if (ask.has('t')) setTime(Number(ask.get('t')));
  status.dataset.vessels = Object.keys(rec.vessels).length;
  status.dataset.events = events.length;
  status.dataset.webgl = renderer ? 'yes' : 'no';
  status.dataset.lit = litPixels();
  status.dataset.ready = 'yes';
})();
