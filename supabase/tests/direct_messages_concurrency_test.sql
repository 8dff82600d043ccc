-- Parallel transactions of one sender together stay within the direct-message limit.
begin;
select no_plan();

-- Rows here must be committed for the other sessions to see them: they get fixed ids and are
-- removed at the end.
create function pg_temp.connection() returns text
language sql as $$
  select format('dbname=%s user=%s host=%s port=%s', current_database(), current_user,
                current_setting('unix_socket_directories'), current_setting('port'))
$$;
select tests.dblink_connect('setup', pg_temp.connection());
select tests.dblink_exec('setup', $$
  insert into auth.users (id, email, email_confirmed_at) values
    ('00000000-0000-4000-8000-0000000000a1', 'race-sender@example.test', now()),
    ('00000000-0000-4000-8000-0000000000a2', 'race-recipient@example.test', now())$$);

create function pg_temp.begin_as_sender(session text) returns void
language sql as $$
  select tests.dblink_connect(session, pg_temp.connection());
  select tests.dblink_exec(session, 'begin');
  select tests.dblink_exec(session, 'set local role authenticated');
  select tests.dblink_exec(session, $q$set local request.jwt.claims = '{"sub": "00000000-0000-4000-8000-0000000000a1", "role": "authenticated"}'$q$);
$$;
create function pg_temp.send_twenty() returns text
language sql as $$
  select $q$insert into public.direct_messages (sender_id, recipient_id, body)
            select '00000000-0000-4000-8000-0000000000a1', '00000000-0000-4000-8000-0000000000a2', 'race ' || i
            from generate_series(1, 20) i$q$
$$;

select pg_temp.begin_as_sender('first');
select pg_temp.begin_as_sender('second');
select is(tests.dblink_exec('first', pg_temp.send_twenty()), 'INSERT 0 20', 'the first transaction sends 20');
select is(tests.dblink_send_query('second', pg_temp.send_twenty()), 1, 'the second transaction starts sending 20');

create function pg_temp.second_is_waiting() returns boolean
language plpgsql as $$
begin
  for attempt in 1 .. 500 loop
    if exists (select 1 from pg_stat_activity where wait_event_type = 'Lock' and wait_event = 'advisory') then
      return true;
    end if;
    perform pg_sleep(0.01);
  end loop;
  return false;
end
$$;
select ok(pg_temp.second_is_waiting(), 'the second transaction waits for the first to finish');
select tests.dblink_exec('first', 'commit');
select throws_like(
  $$select * from tests.dblink_get_result('second') as r(status text)$$,
  '%at most 30 a minute%',
  'once the first has committed 20, the second cannot add 20 more');
select tests.dblink_disconnect('second');
select tests.dblink_disconnect('first');

select is((select count(*) from public.direct_messages where sender_id = '00000000-0000-4000-8000-0000000000a1'),
  20::bigint, 'only the first transaction''s messages were stored');

select tests.dblink_exec('setup', $$
  delete from auth.users where id in ('00000000-0000-4000-8000-0000000000a1', '00000000-0000-4000-8000-0000000000a2')$$);
select tests.dblink_disconnect('setup');

select * from finish();
rollback;
