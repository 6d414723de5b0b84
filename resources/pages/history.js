// The history page: the windows closed lately, which come back with a click, and
// the visited pages newest first, grouped by day, filtered by the same word
// matching as the address bar's list.
'use strict';

(() => {
  if (fernwick.framed) return;
  const filter = document.getElementById('filter');
  const days = document.getElementById('days');
  const status = document.getElementById('status');
  const removed = new Set();
  let clearedAt = 0;
  let newest = 0;

  const kept = url => /^(https?|file):/i.test(url);

  function dayName(when) {
    const day = new Date(when.getFullYear(), when.getMonth(), when.getDate());
    const today = new Date();
    const midnight = new Date(today.getFullYear(), today.getMonth(), today.getDate());
    const ago = Math.round((midnight - day) / 86400000);
    const date = when.toLocaleDateString(undefined, { weekday: 'long', year: 'numeric', month: 'long', day: 'numeric' });
    if (ago === 0) return 'Today - ' + date;
    if (ago === 1) return 'Yesterday - ' + date;
    return date;
  }

  function row(visit) {
    const item = document.createElement('li');
    item.className = 'visit';
    const link = document.createElement('a');
    link.className = 'title';
    link.textContent = visit.title || visit.url;
    if (kept(visit.url)) link.href = visit.url;
    const address = document.createElement('small');
    address.className = 'address';
    address.textContent = visit.url;
    const time = document.createElement('span');
    time.className = 'time';
    time.textContent = new Date(visit.lastVisit).toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit' });
    const remove = document.createElement('button');
    remove.className = 'remove';
    remove.type = 'button';
    remove.textContent = 'Remove';
    remove.setAttribute('aria-label', 'Remove ' + (visit.title || visit.url) + ' from the history');
    remove.addEventListener('click', () => {
      removed.add(visit.id);
      fernwick.ask('remove', { id: visit.id }).catch(() => {});
      const list = item.parentElement;
      item.remove();
      if (!list.children.length) list.parentElement.remove();
      if (!days.children.length) status.textContent = 'No visited pages.';
    });
    item.append(time, link, remove, address);
    return item;
  }

  function show(visits) {
    days.replaceChildren();
    const shown = visits.filter(v => !removed.has(v.id) && v.lastVisit > clearedAt);
    let list = null;
    let current = '';
    for (const visit of shown) {
      const name = dayName(new Date(visit.lastVisit));
      if (name !== current) {
        current = name;
        const section = document.createElement('section');
        section.className = 'day';
        const heading = document.createElement('h2');
        heading.textContent = name;
        list = document.createElement('ul');
        list.className = 'visits';
        section.append(heading, list);
        days.append(section);
      }
      list.append(row(visit));
    }
    status.textContent = shown.length ? '' : filter.value.trim() ? 'No visited page matches.' : 'No visited pages.';
  }

  // How many of Turnbuckle's writes the newest list saw.
  let landed = 0;

  function list() {
    const asked = ++newest;
    return fernwick.ask('visits', { q: filter.value }).then(answer => {
      landed = Math.max(landed, answer.landed);
      // An answer to an older search.
      if (asked === newest) show(answer.visits);
    }, () => { status.textContent = 'The history could not be read.'; });
  }

  // Turnbuckle answers once writes have landed that the list did not see (a visit
  // made just before this page opened, or in another window): the list is read again.
  function follow() {
    fernwick.ask('changed', { landed }).then(list).then(follow, () => {});
  }

  const closed = document.getElementById('closed');
  const closedWindows = document.getElementById('closed-windows');

  function closedRow(entry) {
    const current = entry.pages.find(p => p.current) || entry.pages[0];
    const item = document.createElement('li');
    item.className = 'visit';
    const time = document.createElement('span');
    time.className = 'time';
    time.textContent = new Date(entry.closedAt).toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit' });
    const title = document.createElement('span');
    title.className = 'title';
    title.textContent = current.title || current.address;
    const reopen = document.createElement('button');
    reopen.className = 'reopen';
    reopen.type = 'button';
    reopen.textContent = 'Reopen';
    reopen.setAttribute('aria-label', 'Reopen the window of ' + (current.title || current.address));
    reopen.addEventListener('click', () => {
      fernwick.ask('reopen', { id: entry.id }).then(listClosed, () => {});
    });
    const address = document.createElement('small');
    address.className = 'address';
    address.textContent = entry.pages.length === 1 ? current.address
                                                   : current.address + ' and ' + (entry.pages.length - 1) + ' more';
    item.append(time, title, reopen, address);
    return item;
  }

  function listClosed() {
    return fernwick.ask('closed').then(entries => {
      closedWindows.replaceChildren(...entries.map(closedRow));
      closed.hidden = entries.length === 0;
    }, () => {});
  }

  filter.addEventListener('input', list);
  document.getElementById('clear').addEventListener('click', () => {
    fernwick.ask('clear').then(answer => {
      clearedAt = answer.clearedAt;
      show([]);
    }, () => { status.textContent = 'The history could not be cleared.'; });
  });
  listClosed();
  list();
  // Not before the page has loaded: the question waits, and the load would wait for it.
  addEventListener('load', follow, { once: true });
})();
