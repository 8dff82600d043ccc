-- Team chat, briefs and workspace: members-only access, admin-only briefs, author names, attachment bounds, team deletion.
begin;
select no_plan();

update private.site_config set operator_email = 'oscar@example.test';
select tests.user('alice', 'alice', 'Alice');   -- owner of acme
select tests.user('bob', 'bob', 'Bob');         -- admin of acme
select tests.user('carl', 'carl', 'Carl');      -- member of acme
select tests.user('vic', 'vic');                -- viewer of acme
select tests.user('dave', 'dave');              -- outsider
select tests.user('rex', 'rex');                -- removed from acme
select tests.user('oscar', 'orlek');            -- site operator
select tests.team('acme', 'alice');
select tests.member('acme', 'bob', 'admin');
select tests.member('acme', 'carl');
select tests.member('acme', 'vic', 'viewer');
select tests.member('acme', 'rex');
update public.team_members set status = 'removed', user_id = null where id = tests.id('m_rex_acme');
select tests.team('other', 'dave');

insert into public.team_messages (team_id, author_id, body) values (tests.id('acme'), tests.id('carl'), 'hello') returning tests.remember('message', id);
insert into public.team_briefs (team_id, author_id, title) values (tests.id('acme'), tests.id('bob'), 'Ship it') returning tests.remember('brief', id);
insert into public.team_works (team_id, author_id, title) values (tests.id('acme'), tests.id('carl'), 'Carl''s notes') returning tests.remember('carl_work', id);
insert into public.team_works (team_id, author_id, title) values (tests.id('acme'), tests.id('bob'), 'Bob''s notes') returning tests.remember('bob_work', id);

-- team_messages
select is(tests.outcome(actor, statement), expected, 'team_messages, ' || actor || ': ' || description)
from (values
  ('carl', 'member reads the chat', $$select * from public.team_messages where team_id = tests.id('acme')$$, 'ok 1'),
  ('vic', 'viewer reads the chat', $$select * from public.team_messages where team_id = tests.id('acme')$$, 'ok 1'),
  ('alice', 'owner reads the chat', $$select * from public.team_messages where team_id = tests.id('acme')$$, 'ok 1'),
  ('dave', 'outsider reads nothing', $$select * from public.team_messages$$, 'ok 0'),
  ('rex', 'removed member reads nothing', $$select * from public.team_messages$$, 'ok 0'),
  ('oscar', 'site operator does not read team chat', $$select * from public.team_messages$$, 'ok 0'),
  ('anon', 'anonymous reads nothing', $$select * from public.team_messages$$, 'error 42501'),
  ('carl', 'member posts', $$insert into public.team_messages (team_id, author_id, author_name, body) values (tests.id('acme'), tests.id('carl'), 'Carl', 'hi')$$, 'ok 1'),
  ('vic', 'viewer posts', $$insert into public.team_messages (team_id, author_id, body) values (tests.id('acme'), tests.id('vic'), 'hi')$$, 'ok 1'),
  ('carl', 'member cannot post as someone else', $$insert into public.team_messages (team_id, author_id, body) values (tests.id('acme'), tests.id('alice'), 'hi')$$, 'error 42501'),
  ('dave', 'outsider cannot post', $$insert into public.team_messages (team_id, author_id, body) values (tests.id('acme'), tests.id('dave'), 'hi')$$, 'error 42501'),
  ('rex', 'removed member cannot post', $$insert into public.team_messages (team_id, author_id, body) values (tests.id('acme'), tests.id('rex'), 'hi')$$, 'error 42501'),
  ('anon', 'anonymous cannot post', $$insert into public.team_messages (team_id, body) values (tests.id('acme'), 'hi')$$, 'error 42501'),
  ('carl', 'a blank message is refused', $$insert into public.team_messages (team_id, author_id, body) values (tests.id('acme'), tests.id('carl'), '  ')$$, 'error 23514'),
  ('carl', 'a 2000-character message is stored', $$insert into public.team_messages (team_id, author_id, body) values (tests.id('acme'), tests.id('carl'), repeat('m', 2000))$$, 'ok 1'),
  ('carl', 'a 2001-character message is refused', $$insert into public.team_messages (team_id, author_id, body) values (tests.id('acme'), tests.id('carl'), repeat('m', 2001))$$, 'error 23514'),
  ('carl', 'the time is the server''s', $$insert into public.team_messages (team_id, author_id, body, created_at) values (tests.id('acme'), tests.id('carl'), 'hi', now() - interval '1 day')$$, 'error 42501'),
  ('carl', 'messages are not edited', $$update public.team_messages set body = 'changed' where id = tests.id('message')$$, 'error 42501'),
  ('alice', 'messages are not deleted', $$delete from public.team_messages where id = tests.id('message')$$, 'error 42501')
) as c(actor, description, statement, expected);

-- team_briefs
select is(tests.outcome(actor, statement), expected, 'team_briefs, ' || actor || ': ' || description)
from (values
  ('carl', 'member reads briefs', $$select * from public.team_briefs where team_id = tests.id('acme')$$, 'ok 1'),
  ('dave', 'outsider reads nothing', $$select * from public.team_briefs$$, 'ok 0'),
  ('anon', 'anonymous reads nothing', $$select * from public.team_briefs$$, 'error 42501'),
  ('bob', 'admin posts a brief', $$insert into public.team_briefs (team_id, author_id, author_name, scope, title, body, pinned) values (tests.id('acme'), tests.id('bob'), 'Bob', 'week', 'Focus', '', true)$$, 'ok 1'),
  ('alice', 'owner posts a brief', $$insert into public.team_briefs (team_id, author_id, scope, title) values (tests.id('acme'), tests.id('alice'), 'sprint', 'Focus')$$, 'ok 1'),
  ('carl', 'member cannot post a brief', $$insert into public.team_briefs (team_id, author_id, scope, title) values (tests.id('acme'), tests.id('carl'), 'day', 'Focus')$$, 'error 42501'),
  ('dave', 'outsider cannot post a brief', $$insert into public.team_briefs (team_id, author_id, scope, title) values (tests.id('acme'), tests.id('dave'), 'day', 'Focus')$$, 'error 42501'),
  ('bob', 'admin cannot post as someone else', $$insert into public.team_briefs (team_id, author_id, scope, title) values (tests.id('acme'), tests.id('alice'), 'day', 'Focus')$$, 'error 42501'),
  ('bob', 'an unknown scope is refused', $$insert into public.team_briefs (team_id, author_id, scope, title) values (tests.id('acme'), tests.id('bob'), 'year', 'Focus')$$, 'error 23514'),
  ('bob', 'a blank title is refused', $$insert into public.team_briefs (team_id, author_id, scope, title) values (tests.id('acme'), tests.id('bob'), 'day', ' ')$$, 'error 23514'),
  ('bob', 'a 141-character title is refused', $$insert into public.team_briefs (team_id, author_id, scope, title) values (tests.id('acme'), tests.id('bob'), 'day', repeat('t', 141))$$, 'error 23514'),
  ('bob', 'a 4001-character body is refused', $$insert into public.team_briefs (team_id, author_id, scope, title, body) values (tests.id('acme'), tests.id('bob'), 'day', 'T', repeat('b', 4001))$$, 'error 23514'),
  ('bob', 'admin pins a brief', $$update public.team_briefs set pinned = true where id = tests.id('brief')$$, 'ok 1'),
  ('alice', 'owner edits a brief', $$update public.team_briefs set scope = 'hour', title = 'Now', body = 'x' where id = tests.id('brief')$$, 'ok 1'),
  ('carl', 'member cannot pin', $$update public.team_briefs set pinned = true where id = tests.id('brief')$$, 'ok 0'),
  ('dave', 'outsider cannot pin', $$update public.team_briefs set pinned = true where id = tests.id('brief')$$, 'ok 0'),
  ('alice', 'a brief cannot move to another team', $$update public.team_briefs set team_id = tests.id('other') where id = tests.id('brief')$$, 'error 42501'),
  ('carl', 'member cannot delete a brief', $$delete from public.team_briefs where id = tests.id('brief')$$, 'ok 0'),
  ('dave', 'outsider cannot delete a brief', $$delete from public.team_briefs where id = tests.id('brief')$$, 'ok 0'),
  ('bob', 'admin deletes a brief', $$delete from public.team_briefs where id = tests.id('brief')$$, 'ok 1'),
  ('alice', 'owner deletes a brief', $$delete from public.team_briefs where id = tests.id('brief')$$, 'ok 1')
) as c(actor, description, statement, expected);

-- team_works
select is(tests.outcome(actor, statement), expected, 'team_works, ' || actor || ': ' || description)
from (values
  ('vic', 'viewer reads entries', $$select * from public.team_works where team_id = tests.id('acme')$$, 'ok 2'),
  ('dave', 'outsider reads nothing', $$select * from public.team_works$$, 'ok 0'),
  ('anon', 'anonymous reads nothing', $$select * from public.team_works$$, 'error 42501'),
  ('carl', 'member publishes', $$insert into public.team_works (team_id, author_id, author_name, kind, language, title, body, attachments) values (tests.id('acme'), tests.id('carl'), 'C', 'code', 'ts', 'Snippet', 'let x = 1', '[]')$$, 'ok 1'),
  ('vic', 'viewer publishes', $$insert into public.team_works (team_id, author_id, kind, title) values (tests.id('acme'), tests.id('vic'), 'finding', 'Found')$$, 'ok 1'),
  ('carl', 'member cannot publish as someone else', $$insert into public.team_works (team_id, author_id, kind, title) values (tests.id('acme'), tests.id('bob'), 'note', 'N')$$, 'error 42501'),
  ('dave', 'outsider cannot publish', $$insert into public.team_works (team_id, author_id, kind, title) values (tests.id('acme'), tests.id('dave'), 'note', 'N')$$, 'error 42501'),
  ('rex', 'removed member cannot publish', $$insert into public.team_works (team_id, author_id, kind, title) values (tests.id('acme'), tests.id('rex'), 'note', 'N')$$, 'error 42501'),
  ('carl', 'an unknown kind is refused', $$insert into public.team_works (team_id, author_id, kind, title) values (tests.id('acme'), tests.id('carl'), 'poem', 'N')$$, 'error 23514'),
  ('carl', 'a language over 20 characters is refused', $$insert into public.team_works (team_id, author_id, kind, language, title) values (tests.id('acme'), tests.id('carl'), 'code', repeat('l', 21), 'N')$$, 'error 23514'),
  ('carl', 'a 60000-character body is stored', $$insert into public.team_works (team_id, author_id, kind, title, body) values (tests.id('acme'), tests.id('carl'), 'note', 'N', repeat('b', 60000))$$, 'ok 1'),
  ('carl', 'a 60001-character body is refused', $$insert into public.team_works (team_id, author_id, kind, title, body) values (tests.id('acme'), tests.id('carl'), 'note', 'N', repeat('b', 60001))$$, 'error 23514'),
  ('carl', 'entries are not edited', $$update public.team_works set title = 'X' where id = tests.id('carl_work')$$, 'error 42501'),
  ('carl', 'author deletes his entry', $$delete from public.team_works where id = tests.id('carl_work')$$, 'ok 1'),
  ('carl', 'member cannot delete another''s entry', $$delete from public.team_works where id = tests.id('bob_work')$$, 'ok 0'),
  ('vic', 'viewer cannot delete another''s entry', $$delete from public.team_works where id = tests.id('carl_work')$$, 'ok 0'),
  ('bob', 'admin deletes anyone''s entry', $$delete from public.team_works where id = tests.id('carl_work')$$, 'ok 1'),
  ('alice', 'owner deletes anyone''s entry', $$delete from public.team_works where id = tests.id('bob_work')$$, 'ok 1'),
  ('dave', 'outsider deletes nothing', $$delete from public.team_works$$, 'ok 0'),
  ('oscar', 'site operator deletes nothing', $$delete from public.team_works$$, 'ok 0')
) as c(actor, description, statement, expected);

-- Attachments: a data URL per file, bounded in count, per file and in total.
create function pg_temp.file(name text, size bigint, data_length integer default null) returns jsonb
language sql as $$
  select jsonb_build_object('name', name, 'size', size, 'type', 'text/plain',
    'dataUrl', 'data:text/plain;base64,' || repeat('A', coalesce(data_length, (4 * ceil(size / 3.0))::integer)))
$$;
select is(tests.outcome('carl', format(
    'insert into public.team_works (team_id, author_id, kind, title, attachments) values (tests.id(''acme''), tests.id(''carl''), ''note'', ''N'', %L)',
    attachments)), expected, 'attachments: ' || description)
from (values
  ('none', '[]'::jsonb, 'ok 1'),
  ('one small file', jsonb_build_array(pg_temp.file('a.txt', 10)), 'ok 1'),
  ('a file without a type', jsonb_build_array(pg_temp.file('a.txt', 10) - 'type'), 'ok 1'),
  ('eight files', (select jsonb_agg(pg_temp.file('f' || i, 100)) from generate_series(1, 8) i), 'ok 1'),
  ('nine files', (select jsonb_agg(pg_temp.file('f' || i, 100)) from generate_series(1, 9) i), 'error 23514'),
  ('a file of exactly 1.5 MB', jsonb_build_array(pg_temp.file('big', 1572864)), 'ok 1'),
  ('a file of 1.5 MB and one byte', jsonb_build_array(pg_temp.file('big', 1572865)), 'error 23514'),
  ('three files of 1.5 MB (over 4 MB together)', (select jsonb_agg(pg_temp.file('f' || i, 1572864)) from generate_series(1, 3) i), 'error 23514'),
  ('data longer than the declared size', jsonb_build_array(pg_temp.file('liar', 10, 1000000)), 'error 23514'),
  ('a negative size', jsonb_build_array(pg_temp.file('neg', -1, 4)), 'error 23514'),
  ('a size given as text', jsonb_build_array(pg_temp.file('t', 10) || '{"size": "10"}'), 'error 23514'),
  ('data that is not a data URL', jsonb_build_array(pg_temp.file('u', 10) || '{"dataUrl": "https://evil.test/x"}'), 'error 23514'),
  ('a file without a name', jsonb_build_array(pg_temp.file('x', 10) - 'name'), 'error 23514'),
  ('an object instead of a list', '{"name": "a"}'::jsonb, 'error 23514'),
  ('a list of texts', '["a", "b"]'::jsonb, 'error 23514')
) as c(description, attachments, expected);

-- Author names come from the author's account whatever the caller sends.
select tests.run_as('carl', $$insert into public.team_messages (team_id, author_id, author_name, body) values (tests.id('acme'), tests.id('carl'), 'The Owner', 'trust me')$$);
select is((select author_name from public.team_messages where body = 'trust me'), 'Carl', 'chat author name from the profile');
select tests.run_as('vic', $$insert into public.team_works (team_id, author_id, author_name, title) values (tests.id('acme'), tests.id('vic'), 'Alice', 'Mine')$$);
select is((select author_name from public.team_works where title = 'Mine'), 'vic@example.test', 'without a display name the author name is the e-mail');
select tests.run_as('bob', $$insert into public.team_briefs (team_id, author_id, author_name, title) values (tests.id('acme'), tests.id('bob'), 'Alice', 'Plan')$$);
select is((select author_name from public.team_briefs where title = 'Plan'), 'Bob', 'brief author name from the profile');

-- Deleting a team takes everything of it along, and nothing of other teams.
insert into public.team_join_codes (team_id, code, created_by) values (tests.id('acme'), 'CASC-ADEC-2345', tests.id('alice'));
insert into public.team_join_requests (team_id, user_id) values (tests.id('acme'), tests.id('dave'));
insert into public.team_messages (team_id, author_id, body) values (tests.id('other'), tests.id('dave'), 'stays');
create function pg_temp.team_rows(tbl text) returns bigint
language plpgsql as $$
declare
  n bigint;
begin
  execute format('select count(*) from public.%I where team_id = $1', tbl) into n using tests.id('acme');
  return n;
end
$$;
create temp table dependents (tbl text);
insert into dependents values ('team_members'), ('team_join_codes'), ('team_join_requests'), ('team_messages'), ('team_briefs'), ('team_works');
select cmp_ok(pg_temp.team_rows(tbl), '>', 0::bigint, 'before deleting the team it has ' || tbl) from dependents;
select is(tests.run_as('alice', $$delete from public.teams where id = tests.id('acme')$$), 1::bigint, 'the owner deletes the team');
select is(pg_temp.team_rows(tbl), 0::bigint, 'deleting the team empties ' || tbl) from dependents;
select is((select count(*) from public.team_messages where team_id = tests.id('other')), 1::bigint, 'other teams keep their chat');

select * from finish();
rollback;
