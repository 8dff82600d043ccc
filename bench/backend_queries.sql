-- Times the client's main team-space reads as the busy account (through the access rules) and as the table owner (without them), and shows their plans.
\set ON_ERROR_STOP 1
\pset footer off

create schema bench;
grant usage on schema bench to authenticated;

create function bench.ms_per_run(statement text, runs integer) returns numeric
language plpgsql as $$
declare
  started timestamptz;
begin
  execute statement;  -- warm the cache first
  started := clock_timestamp();
  for i in 1 .. runs loop
    execute statement;
  end loop;
  return round((extract(epoch from clock_timestamp() - started) * 1000 / runs)::numeric, 3);
end
$$;
grant execute on function bench.ms_per_run(text, integer) to authenticated;

create function bench.plan(statement text) returns setof text
language plpgsql as $$
begin
  return query execute 'explain (analyze, costs off, summary off) ' || statement;
end
$$;
grant execute on function bench.plan(text) to authenticated;

select p.id as me from auth.users u join public.profiles p on p.id = u.id where u.email = 'user1@bench.test' \gset
select id as other from auth.users where email = 'user2@bench.test' \gset
select id as team from public.teams where name = 'Team 1' \gset
select id as post from public.forum_posts order by reply_count desc, id limit 1 \gset
select string_agg(quote_literal(id), ',') as correspondents
from (select recipient_id as id from public.direct_messages where sender_id = :'me'
      union select sender_id from public.direct_messages where recipient_id = :'me') c \gset

create table bench.reads (position serial, name text, statement text);
grant select on bench.reads to authenticated;
insert into bench.reads (name, statement) values
  ('team chat, first 200 (as the client reads)', format('select * from public.team_messages where team_id = %L order by created_at asc limit 200', :'team')),
  ('team chat, last 200', format('select * from public.team_messages where team_id = %L order by created_at desc limit 200', :'team')),
  ('conversations: newest 500 messages', format('select * from public.direct_messages where sender_id = %1$L or recipient_id = %1$L order by created_at desc limit 500', :'me')),
  ('conversations: correspondents'' profiles', format('select id, display_name, handle from public.profiles_public where id in (%s)', :'correspondents')),
  ('one conversation, 200 messages', format('select * from public.direct_messages where (sender_id = %1$L and recipient_id = %2$L) or (sender_id = %2$L and recipient_id = %1$L) order by created_at asc limit 200', :'me', :'other')),
  ('forum, first page of 50', 'select * from public.forum_posts order by created_at desc limit 50'),
  ('forum, replies of the busiest post', format('select * from public.forum_replies where post_id = %L order by created_at asc limit 200', :'post')),
  ('notifications, newest 30', format('select * from public.notifications where user_id = %L order by created_at desc limit 30', :'me')),
  ('notifications, unread count', format('select count(*) from public.notifications where user_id = %L and read = false', :'me')),
  ('my teams: owned', format('select * from public.teams where owner_id = %L', :'me')),
  ('my teams: memberships with teams', format('select m.team_id, (select row_to_json(t) from public.teams t where t.id = m.team_id) as teams from public.team_members m where m.user_id = %L and m.status = %L', :'me', 'accepted'));

select count(*) as rows, 'team_messages' as "table" from public.team_messages
union all select count(*), 'direct_messages' from public.direct_messages
union all select count(*), 'forum_posts' from public.forum_posts
union all select count(*), 'forum_replies' from public.forum_replies
union all select count(*), 'notifications' from public.notifications;

\set runs 200
create temp table owner_times as
select position, bench.ms_per_run(statement, :runs) as ms from bench.reads;
grant select on owner_times to authenticated;

select set_config('request.jwt.claims', json_build_object('sub', :'me', 'role', 'authenticated')::text, false) \g /dev/null
set role authenticated;

\echo
\echo 'Mean time per read over' :runs 'runs (ms): as the signed-in user through the access rules, and as the table owner without them'
create temp table user_times as
select position, bench.ms_per_run(statement, :runs) as ms from bench.reads;
select r.name as read, u.ms as user_ms, o.ms as owner_ms, round(u.ms / nullif(o.ms, 0), 2) as ratio
from bench.reads r join user_times u using (position) join owner_times o using (position)
order by r.position;

\echo
\echo 'Plans as the signed-in user'
\pset format unaligned
\pset tuples_only on
select format(E'-- %s\n%s', r.name, (select string_agg(line, E'\n') from bench.plan(r.statement) line)) as plan
from bench.reads r order by r.position;
reset role;
