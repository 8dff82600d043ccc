-- Profiles: own-row access, the public part kept in step, handle rules and author names.
begin;
select no_plan();

select tests.user('alice', 'alice', 'Alice A');
select tests.user('bob', 'bob');
select tests.bare_user('carol', '{"display_name": "Carol Meta"}');

select is(tests.outcome(actor, statement), expected, actor || ': ' || description)
from (values
  ('alice', 'reads her own profile', $$select * from public.profiles where id = tests.id('alice')$$, 'ok 1'),
  ('alice', 'cannot read another private profile', $$select * from public.profiles where id = tests.id('bob')$$, 'ok 0'),
  ('alice', 'sees only her own row in a full read', $$select * from public.profiles$$, 'ok 1'),
  ('anon', 'cannot read profiles', $$select * from public.profiles$$, 'error 42501'),
  ('alice', 'updates her own profile', $$update public.profiles set display_name = 'Al' where id = tests.id('alice')$$, 'ok 1'),
  ('alice', 'cannot update another profile', $$update public.profiles set display_name = 'X' where id = tests.id('bob')$$, 'ok 0'),
  ('alice', 'cannot change her e-mail', $$update public.profiles set email = 'x@y.z' where id = tests.id('alice')$$, 'error 42501'),
  ('alice', 'cannot delete her profile', $$delete from public.profiles where id = tests.id('alice')$$, 'error 42501'),
  ('carol', 'creates her own profile', $$insert into public.profiles (id, email, handle) values (tests.id('carol'), 'carol@example.test', 'carol')$$, 'ok 1'),
  ('carol', 'cannot create a profile for someone else', $$insert into public.profiles (id, email) values (tests.id('bob'), 'b@x.y')$$, 'error 42501'),
  ('anon', 'cannot create a profile', $$insert into public.profiles (id, email) values (tests.id('carol'), 'c@x.y')$$, 'error 42501'),
  ('alice', 'reads every public profile', $$select * from public.profiles_public$$, 'ok 2'),
  ('anon', 'cannot read public profiles', $$select * from public.profiles_public$$, 'error 42501'),
  ('alice', 'cannot write public profiles', $$update public.profiles_public set handle = 'x' where id = tests.id('alice')$$, 'error 42501'),
  ('alice', 'cannot insert public profiles', $$insert into public.profiles_public (id) values (tests.id('carol'))$$, 'error 42501'),
  ('alice', 'cannot delete public profiles', $$delete from public.profiles_public$$, 'error 42501'),
  ('service', 'the service key reads every profile', $$select * from public.profiles$$, 'ok 2')
) as c(actor, description, statement, expected);

-- Values that break the stored rules are refused, whatever the client's own checks.
select is(tests.outcome('alice', format('update public.profiles set %s where id = tests.id(''alice'')', assignment)), expected, 'profile value: ' || assignment)
from (values
  ('display_name = repeat(''x'', 80)', 'ok 1'),
  ('display_name = repeat(''x'', 81)', 'error 23514'),
  ('full_name = repeat(''x'', 121)', 'error 23514'),
  ('business = repeat(''x'', 2001)', 'error 23514'),
  ('handle = ''Alice''', 'error 23514'),
  ('handle = ''al ice''', 'error 23514'),
  ('handle = ''''', 'error 23514'),
  ('handle = repeat(''a'', 31)', 'error 23514'),
  ('handle = ''a_b-9''', 'ok 1'),
  ('handle = null', 'ok 1'),
  ('dm_enabled = null', 'ok 1')
) as c(assignment, expected);

-- The public part follows every save.
select tests.run_as('alice', $$update public.profiles set display_name = 'Alice B', handle = 'alice2', dm_enabled = false where id = tests.id('alice')$$);
select results_eq(
  $$select display_name, handle, dm_enabled from public.profiles_public where id = tests.id('alice')$$,
  $$values ('Alice B'::text, 'alice2'::text, false)$$,
  'profiles_public follows the saved profile');
select tests.run_as('alice', $$update public.profiles set dm_enabled = null where id = tests.id('alice')$$);
select is((select dm_enabled from public.profiles where id = tests.id('alice')), true, 'dm_enabled saved as null counts as true');
select tests.run_as('carol', $$insert into public.profiles (id, email, display_name) values (tests.id('carol'), 'spoofed@evil.test', 'Carol')$$);
select is((select email from public.profiles where id = tests.id('carol')), 'carol@example.test', 'the stored e-mail is the account''s, not the one sent');
select is((select display_name from public.profiles_public where id = tests.id('carol')), 'Carol', 'a new profile appears in profiles_public');
delete from public.profiles where id = tests.id('carol');
select is((select count(*) from public.profiles_public where id = tests.id('carol')), 0::bigint, 'a deleted profile leaves profiles_public');

-- Handles are unique ignoring case; the refusal names a duplicate handle, which the client recognises.
select throws_like(
  $$select tests.run_as('bob', 'update public.profiles set handle = ''alice2'' where id = tests.id(''bob'')')$$,
  '%duplicate handle%', 'a taken handle is refused with a text containing "duplicate" and "handle"');
select throws_ok(
  $$insert into public.profiles (id, handle) values (tests.id('carol'), 'bob')$$,
  '23505', 'duplicate handle: "bob" is already taken', 'a taken handle is refused on insert too');
select throws_ok(
  $$insert into public.profiles_public (id) values (gen_random_uuid())$$,
  '23503', null, 'profiles_public rows exist only for profiles');
select lives_ok(
  $$select tests.run_as('bob', 'update public.profiles set handle = ''bob'' where id = tests.id(''bob'')')$$,
  'keeping one''s own handle is no clash');

-- The operator's handle is reserved for the configured operator account.
select throws_like(
  $$select tests.run_as('bob', 'update public.profiles set handle = ''orlek'' where id = tests.id(''bob'')')$$,
  '%duplicate handle%reserved%', 'nobody else may take the operator handle');
update private.site_config set operator_email = 'bob@example.test';
select lives_ok(
  $$select tests.run_as('bob', 'update public.profiles set handle = ''orlek'' where id = tests.id(''bob'')')$$,
  'the configured operator takes the operator handle');

-- Author names: profile name, then account metadata, then e-mail (or handle where e-mail must not show).
select is(private.author_name(tests.id('alice'), true), 'Alice B', 'author name from the profile');
select is(private.author_name(tests.id('bob'), true), 'bob@example.test', 'author name falls back to the e-mail');
select is(private.author_name(tests.id('bob'), false), 'orlek', 'public author name falls back to the handle');
select tests.bare_user('dave', '{"display_name": "  Dave Meta "}');
select tests.bare_user('erin', '{"handle": "erin_h"}');
select tests.bare_user('finn');
select is(private.author_name(tests.id('dave'), true), 'Dave Meta', 'author name from trimmed metadata when no profile');
select is(private.author_name(tests.id('erin'), false), 'erin_h', 'public author name from metadata handle');
select is(private.author_name(tests.id('finn'), false), null, 'public author name without any name is null');

select * from finish();
rollback;
