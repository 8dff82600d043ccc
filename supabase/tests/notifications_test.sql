-- Notifications: each account reads, marks and dismisses only its own; only the backend writes them.
begin;
select no_plan();

select tests.user('ann', 'ann');
select tests.user('ben', 'ben');
select private.notify(tests.id('ann'), 'dm', 'For Ann', 'body', '/messages');
select private.notify(tests.id('ann'), 'custom_kind', 'Also for Ann', null, null);
select private.notify(tests.id('ben'), 'dm', 'For Ben', null, null);
select tests.remember('ann_note', (select id from public.notifications where title = 'For Ann'));

select is(tests.outcome(actor, statement), expected, 'notifications, ' || actor || ': ' || description)
from (values
  ('ann', 'reads her own', $$select * from public.notifications$$, 'ok 2'),
  ('ann', 'counts her unread ones', $$select * from public.notifications where user_id = tests.id('ann') and not read$$, 'ok 2'),
  ('ben', 'does not read another''s', $$select * from public.notifications where id = tests.id('ann_note')$$, 'ok 0'),
  ('anon', 'anonymous reads nothing', $$select * from public.notifications$$, 'error 42501'),
  ('ann', 'cannot create one', $$insert into public.notifications (user_id, kind, title) values (tests.id('ann'), 'dm', 'x')$$, 'error 42501'),
  ('ann', 'cannot create one for someone else', $$insert into public.notifications (user_id, kind, title) values (tests.id('ben'), 'dm', 'x')$$, 'error 42501'),
  ('anon', 'anonymous cannot create one', $$insert into public.notifications (user_id, kind, title) values (tests.id('ben'), 'dm', 'x')$$, 'error 42501'),
  ('ann', 'marks one read', $$update public.notifications set read = true where id in (tests.id('ann_note'))$$, 'ok 1'),
  ('ann', 'marks all read', $$update public.notifications set read = true where user_id = tests.id('ann') and read = false$$, 'ok 2'),
  ('ben', 'cannot mark another''s read', $$update public.notifications set read = true where id = tests.id('ann_note')$$, 'ok 0'),
  ('ann', 'cannot rewrite the text', $$update public.notifications set title = 'x' where id = tests.id('ann_note')$$, 'error 42501'),
  ('ann', 'cannot hand it to someone else', $$update public.notifications set user_id = tests.id('ben') where id = tests.id('ann_note')$$, 'error 42501'),
  ('ann', 'dismisses her own', $$delete from public.notifications where id = tests.id('ann_note')$$, 'ok 1'),
  ('ben', 'cannot dismiss another''s', $$delete from public.notifications where id = tests.id('ann_note')$$, 'ok 0'),
  ('anon', 'anonymous dismisses nothing', $$delete from public.notifications$$, 'error 42501'),
  ('ann', 'cannot call the writer', $$select private.notify(tests.id('ben'), 'dm', 'x', null, null)$$, 'error 42501')
) as c(actor, description, statement, expected);

-- Links stay inside the program.
select is(tests.outcome('service', format('insert into public.notifications (user_id, kind, title, link) values (tests.id(''ann''), ''dm'', ''t'', %L)', link)),
  expected, 'link ' || link)
from (values ('/team', 'ok 1'), ('/messages?user=1', 'ok 1'), ('/', 'ok 1'),
             ('https://evil.test', 'error 23514'), ('//evil.test', 'error 23514'), ('/\evil.test', 'error 23514'),
             ('javascript:alert(1)', 'error 23514')) as c(link, expected);

-- Long texts from the events are cut to fit rather than lost.
select private.notify(tests.id('ben'), 'dm', repeat('t', 500), repeat('b', 5000), null);
select results_eq(
  $$select char_length(title), char_length(body) from public.notifications where kind = 'dm' and user_id = tests.id('ben') and title like 'ttt%'$$,
  $$values (200, 1000)$$, 'long titles and bodies are cut');

select * from finish();
rollback;
