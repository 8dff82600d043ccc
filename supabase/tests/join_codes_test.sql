-- Redeeming join codes: every answer of redeem_join_code and what each one writes.
begin;
select no_plan();

select tests.user('alice', 'alice', 'Alice');   -- owner of acme
select tests.user('bob', 'bob', 'Bob');         -- admin of acme
select tests.user('carl', 'carl', 'Carl');      -- member of acme
select tests.user('jo', 'jo', 'Jo');            -- joiner
select tests.user('kim', 'kim');                -- joiner
select tests.bare_user('lee', '{"display_name": "Lee Meta"}');  -- joiner without a profile
select tests.team('acme', 'alice');
select tests.member('acme', 'bob', 'admin');
select tests.member('acme', 'carl');
insert into public.team_join_codes (team_id, code, visibility, created_by, expires_at, revoked)
values (tests.id('acme'), 'PUBL-CCDE-2345', 'public', tests.id('alice'), null, false),
       (tests.id('acme'), 'PRVT-ACDE-2345', 'private', tests.id('alice'), null, false),
       (tests.id('acme'), 'RVKD-CDEF-2345', 'public', tests.id('alice'), null, true),
       (tests.id('acme'), 'EXPD-CDEF-2345', 'public', tests.id('alice'), now() - interval '1 second', false),
       (tests.id('acme'), 'FUTR-CDEF-2345', 'private', tests.id('alice'), now() + interval '1 day', false);

create function pg_temp.redeem(who text, code text) returns jsonb
language plpgsql as $$
declare
  answer jsonb;
begin
  perform tests.act_as(who);
  answer := public.redeem_join_code(code);
  perform tests.act_as_setup();
  return answer;
end
$$;

create function pg_temp.team_answer(status text) returns jsonb
language sql as $$
  select jsonb_build_object('status', status, 'teamId', tests.id('acme'), 'teamName', 'Acme')
$$;

select is(tests.outcome('anon', $$select public.redeem_join_code('PUBL-CCDE-2345')$$), 'error 42501',
  'anonymous callers cannot redeem');
select throws_ok($$select public.redeem_join_code('PUBL-CCDE-2345')$$, '42501', 'Sign in required',
  'a caller without an account is refused');

-- Codes that name no usable team, in order of the client's own edge cases.
select is(pg_temp.redeem('jo', code), '{"status": "invalid"}'::jsonb, 'invalid: ' || description)
from (values
  ('', 'empty text'),
  ('   ', 'blanks only'),
  ('ZZZZ-ZZZZ-ZZZZ', 'unknown code'),
  ('PUBLCCDE2345', 'code without its dashes'),
  ('RVKD-CDEF-2345', 'revoked code'),
  ('EXPD-CDEF-2345', 'expired code'),
  ('PUBL CCDE 2345', 'code with blanks for dashes')
) as c(code, description);
select is((select count(*) from public.team_members where user_id = tests.id('jo')), 0::bigint,
  'invalid codes add no membership');
select is((select count(*) from public.team_join_requests where user_id = tests.id('jo')), 0::bigint,
  'invalid codes file no request');

-- Public code: joins at once as a member, typed in lower case with blanks around.
select is(pg_temp.redeem('jo', '  publ-ccde-2345 '), pg_temp.team_answer('joined'), 'public code joins');
select results_eq(
  $$select role, status, email, display_name from public.team_members where team_id = tests.id('acme') and user_id = tests.id('jo')$$,
  $$values ('member'::text, 'accepted'::text, 'jo@example.test'::text, 'Jo'::text)$$,
  'the joiner is an accepted member with the account''s e-mail and name');
select is(pg_temp.redeem('jo', 'PUBL-CCDE-2345'), pg_temp.team_answer('already_member'), 'public code again: already a member');
select is(pg_temp.redeem('jo', 'PRVT-ACDE-2345'), pg_temp.team_answer('already_member'), 'a member redeeming a private code is already a member');
select is((select count(*) from public.team_members where user_id = tests.id('jo')), 1::bigint, 'redeeming twice adds one row');
select is(pg_temp.redeem('alice', 'PUBL-CCDE-2345'), pg_temp.team_answer('already_member'), 'the owner is already a member');
select is(pg_temp.redeem('carl', 'PRVT-ACDE-2345'), pg_temp.team_answer('already_member'), 'an accepted member is already a member');
select results_eq(
  $$select user_id, kind from public.notifications where kind = 'team_member_joined' order by user_id$$,
  $$select id, 'team_member_joined'::text from tests.fixture where label in ('alice', 'bob') order by id$$,
  'a public join tells the owner and the admins');

-- Private code: files a request, once.
select is(pg_temp.redeem('kim', 'prvt-acde-2345'), pg_temp.team_answer('requested'), 'private code files a request');
select results_eq(
  $$select status, email, display_name, handle from public.team_join_requests where user_id = tests.id('kim')$$,
  $$values ('pending'::text, 'kim@example.test'::text, 'kim@example.test'::text, 'kim'::text)$$,
  'the request carries the account''s e-mail, name and handle');
select is(pg_temp.redeem('kim', 'PRVT-ACDE-2345'), pg_temp.team_answer('already_requested'), 'private code again: already requested');
select is(pg_temp.redeem('kim', 'FUTR-CDEF-2345'), pg_temp.team_answer('already_requested'), 'another private code of the team: already requested');
select is((select count(*) from public.team_members where user_id = tests.id('kim')), 0::bigint, 'a private code adds no membership');
select is(pg_temp.redeem('lee', 'FUTR-CDEF-2345'), pg_temp.team_answer('requested'), 'a code that expires later still works');
select is((select display_name from public.team_join_requests where user_id = tests.id('lee')), 'Lee Meta',
  'without a profile the request takes the account''s metadata name');
select results_eq(
  $$select user_id from public.notifications where kind = 'team_join_request' and title = 'Join request for Acme' order by user_id$$,
  $$select f.id from tests.fixture f, generate_series(1, 2) where f.label in ('alice', 'bob') order by f.id$$,
  'each request tells the owner and the admins');

-- After a decline the joiner may ask again; a public code lets them in even with a request pending.
update public.team_join_requests set status = 'declined' where user_id = tests.id('kim');
select is(pg_temp.redeem('kim', 'PRVT-ACDE-2345'), pg_temp.team_answer('requested'), 'after a decline a new request can be filed');
select is(pg_temp.redeem('kim', 'PUBL-CCDE-2345'), pg_temp.team_answer('joined'), 'a public code joins despite a pending request');

-- A removed member comes back with a new row.
update public.team_members set status = 'removed', user_id = null where id = tests.id('m_carl_acme');
select is(pg_temp.redeem('carl', 'PUBL-CCDE-2345'), pg_temp.team_answer('joined'), 'a removed member joins again');
select is((select count(*) from public.team_members where team_id = tests.id('acme') and display_name = 'Carl'), 2::bigint,
  'the removed row stays beside the new one');

-- The answer never reveals the team of a revoked code.
select ok(not (pg_temp.redeem('jo', 'RVKD-CDEF-2345') ? 'teamId'), 'an invalid answer carries no team');

-- The function runs with fixed search_path and as its owner.
select is((select proconfig from pg_proc where oid = 'public.redeem_join_code(text)'::regprocedure),
  array['search_path=""'], 'redeem_join_code has a fixed, empty search_path');
select ok((select prosecdef from pg_proc where oid = 'public.redeem_join_code(text)'::regprocedure),
  'redeem_join_code is SECURITY DEFINER');

select * from finish();
rollback;
